// Flat pictures of the game's interface drawn from simple shapes (rounded rectangles, discs,
// rings, strokes), each edge anti-aliased by supersampling, so every run gives the same bytes.
#pragma once

#include "tools/assettool/PngWriter.h"

namespace assettool {

enum class PictureShape {
    None,
    Panel,              // white rounded rectangle with a light grey rim (stretched as nine slices)
    ScrollBar,          // grey rounded bar, its middle row and column the stretchable centre
    CheckIcon,          // white check mark on a dark disc
    CoinIcon,           // dark coin with a white rim and a white eighth note
    Dot,                // white disc
    CancelIcon,         // white cross in a white ring
    // The battle's notices and overlays.
    Spinner,            // twelve white spokes round a centre, fading one after the other
    WarningSign,        // amber rounded triangle with an ink exclamation mark
    NoNetwork,          // white wireless arcs on a dark disc, struck through in red
    MagnifierFrames,    // six square cells side by side: a magnifier sweeping round a small circle
    CountDown0,         // the count-down's numbers: a white numeral outlined in ink
    CountDown1,
    CountDown2,
    CountDown3,
    ScorePanel,         // light rounded square, corners within a third (stretched as nine slices)
    TitleBar,           // yellow rounded bar, corners within a third
    PlayOnButton,       // green rounded button, corners within a third
    NoteIcon,           // white eighth note
    BannerPanel,        // black rounded panel with a grey rim, corners within a third
    BannerButton,       // yellow pill with a black play triangle
    PlayBadge,          // red disc with a white play triangle
    Star,               // yellow five-pointed star
    NewBadge,           // red pill with "NEW" in white strokes
    PartyBadge,         // red disc with a small white star
    LightTileMotif,     // white tile with a faint grid of grey tiles
    DarkTileMotif,      // black tile with a faint grid of white tiles
    SnowBank,           // white drift of snow along the bottom edge
    CloudBand,          // soft white cloud across the middle, seamless where its ends meet
    Tree,               // green fir of three tiers on a grey trunk, a yellow star on top
    SliderThumb,        // white disc with a grey rim (tinted by the slider and the level buttons)
    SliderBar,          // thin white rounded bar (tinted), its middle column the stretchable centre
    StarDisabled,       // the star in grey: a mark not reached yet
    Crown,              // yellow three-pointed crown on a band
    CrownDisabled,      // the crown in grey
    DialogPanel,        // white rounded card, corners within a third (stretched as nine slices)
    BlueButton,         // blue rounded button, corners within a third
    CloseButton,        // grey disc with a white cross
    Finger,             // white gloved hand outlined in ink, its index finger pointing left
    // The festival song gift: its card (a red band with two gold dots over a light body, the
    // band under the card's icon and white heading) and its icon.
    FestivalPanel,
    MusicIcon,          // ink beamed notes on a gold disc
    // The colour-theme page.
    AutoBadge,          // white "A" under a circling arrow, on clear (laid over a palette disc)
    CheckMark,          // white check mark outlined in ink, on clear (readable on any palette colour)
    BackArrow,          // white arrow pointing left, on clear (laid over a dark disc)
    Avatar,             // white head and shoulders on a grey rounded square (a player without a picture)
    // The entering ad: the two promoted games' posters and the install badge.
    SiblingPoster,      // navy poster: a four-row board, a yellow "2" badge, the red note disc, a green play button
    PianoPoster,        // plum poster: a piano keyboard, rising notes and confetti, a yellow play button
    InstallBadge,       // green pill with a white rim and a white arrow down into a tray
    // The Arcade+ special rows: the bomb tile's skull, the note tile's note and the five notes
    // it showers (two beamed eighth notes), and the cover of a tile that needs two hits.
    Skull,              // bone-white skull with dark eyes, nose and teeth
    WhiteNote,
    BlueNote,
    RedNote,
    YellowNote,
    PurpleNote,
    GreenNote,
    BilayerCover,       // translucent white cover with diagonal stripes and a rim
    // The start-up logo and the award's bursts.
    StartupLogo,        // a white rounded board of 4 x 4 cells with one black tile a row, a red
                        // disc with a white note in its middle
    BurstStar,          // yellow star
    BurstDisc,          // red disc
    BurstNote,          // blue eighth note
    BurstRing,          // green ring
    BurstDiamond,       // purple diamond
    BurstSpark,         // white four-pointed spark
    // The result screen's offers and sharing.
    OfferBar,           // white bar with rounded ends and a light grey rim (the offer and card bars)
    VideoIcon,          // ink ring with a play triangle, laid over the yellow video button
    ArrowRight,         // ink chevron pointing right, on clear
    VideoOfferButton,   // pale yellow rounded button with a grey rim (the host's video offer)
    StripedDress,       // the dress test's picture: a dress in blue and gold stripes on a light ground
    // The songs picker (white, tinted where they show).
    ShuffleIcon,        // two crossing arrows
    RepeatIcon,         // a loop of two arrows
    UnlockIcon,         // an open padlock
    PillTag,            // rounded tag, its corners within a third (stretched as nine slices)
    VideoBadge,         // a blue corner ribbon with a white play triangle
    // The settings pages.
    ValueBubble,        // white rounded bubble with a grey rim pointing down (the slider's number)
    DetailsArrow,       // light grey chevron pointing right (a row that opens a page)
    CreditsIcon,        // red heart
    RateIcon,           // yellow star on a white disc with a grey rim
    UpdateIcon,         // green disc with a white arrow pointing up
    ShareIcons,         // six 64-unit discs side by side: mail, two social accounts, two chat accounts, a photo
    // The slide games: the hint's hand (white, tinted by the game) and the result's title ribbon.
    TapHand,
    ResultTitle,
    // The welcome screen.
    BlackButton,        // black rounded button, corners within a third (stretched as nine slices)
    SeparatorLine,      // light grey line across the whole picture
    SongIcon,           // ink disc with a white eighth note
    Indicator,          // red disc (the song icon's count)
    // The event boards' built-in pictures: the festival items, their bursts, and the dress
    // board's black-tile picture and cover (both fill a cell).
    RedPacket,          // red envelope with a gold flap line and a gold seal
    FireCracker,        // red cracker with gold bands, a fuse and a yellow spark
    ChineseKnot,        // red lattice diamond on a loop, with a gold bead and red tassel
    Peach,              // pink peach with a cleft and two green leaves
    GoldCoin,           // gold coin with a rim and a square hole
    Blessing,           // red diamond card with a gold rim and a gold flower
    WhiteGold,          // white cloth with gold lace bands
    BlackBlue,          // blue cloth with black bands
    // The desktop host's sample activity: pictures other than the built-in ones, so a board
    // shows which it drew.
    ActivityLantern,    // red round lantern with gold caps and a tassel
    ActivityGift,       // green box with a red ribbon and bow
    ActivityMoon,       // yellow crescent moon with a small star
    ActivityHeart,      // red heart
    ActivityPanda,      // panda face on a pale blue cell
    ActivityBomb,       // black bomb with a lit fuse on an orange cell
    ActivityBalloon,    // red balloon on a string over a pale cell
    ActivityNoteCard,   // white note on a dark blue cell
    ActivitySky,        // sky fading to pale at the horizon, a sun and green hills
    // The message inbox.
    MessageCard,        // white rounded card with a light grey rim, corners within 15 pixels
    PictureFrame,       // the picture a card shows until its own arrives: hills and a sun on grey
    // The rewarded-video offer and the splash card.
    RaysBackdrop,       // soft white rays from the centre, fading outwards (tinted by nothing)
    PlusSign,           // a white plus
    SkipPill,           // a translucent black pill, stretched behind the count-down
    AdBadge,            // "AD" in white strokes on a translucent black tag
    YellowPill,         // a plain yellow pill with a darker rim, under a caption
    // The battle home and the practice entry.
    TrophyCup,          // gold two-handled cup on a stem and base, outlined in ink
    EnergyBolt,         // yellow lightning bolt on a green disc with a white rim
    GoldCoinNote,       // gold coin with a darker rim and an ink eighth note
    BattleEmblem,       // a white 4 x 4 board with one black tile a row, a gold cup in front
    CardPanel,          // white card, corners of 8 pixels, a light grey rim (stretched as nine slices)
    // The battle result: the winner's title (a gold crown with red jewels over a red ribbon,
    // no words), the highlight behind the player's own row (red when first, ink otherwise) and
    // the confetti strip its particles are cut from (white, tinted by each list's colour).
    CrownTitle,
    RankBarRed,
    RankBarInk,
    ConfettiStrip,
    // The speed battle board.
    StrokeTile,         // white cell with a light grey rim, drawn over one board cell
    TimeBar,            // white rounded square, corners within 5 pixels (stretched as nine slices)
    AlertFrame,         // red glow along every edge, clear in the middle (stretched over the board)
    BlueMarker,         // the player's start marker: a blue rounded block with a white rim
    OrangeMarker,       // a rival's start marker: the same in orange
    MarkerArrow,        // white arrow pointing down, over the player's marker
    LineArrow,          // blue arrow pointing up, standing on the player's line
    BlueLine,           // a glowing blue line across the picture
    OrangeLine,         // a glowing orange line across the picture
    OrangeShade,        // orange fading to clear downwards (a rival's lead)
    FlashLine,          // bright white line with a soft glow (the overtaking flash)
    FlashGlow,          // white glow rising from a line, fading upwards
    // The four speed tiles ("x0.9" to "x1.2" in white segments with a speed mark, tinted) and
    // their hit bursts.
    SpeedSlowest,
    SpeedEven,
    SpeedFaster,
    SpeedFastest,
    BurstSlowest,
    BurstEven,
    BurstFaster,
    BurstFastest,
    YeahFrames,         // three frames side by side: "YEAH!" on a yellow burst, growing
};

class ShapePainter {
public:
    static Picture paint(PictureShape shape, int width, int height);
};

}  // namespace assettool
