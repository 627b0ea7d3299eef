// The table of generated resources. A new resource is a new row here.
#include "tools/assettool/AssetTable.h"

#include <string>

#include "core/app/LanguageTable.h"
#include "core/game/NoteAlphabet.h"

namespace assettool {

namespace {

const char* const kUiFont = "source-sans-pro/TTF/SourceSansPro-Bold.ttf";
const char* const kScoreCharacters =
    "0123456789.\"/ :+-%'!?ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

AssetRow makeRow(AssetKind kind, const char* folder, std::string name) {
    AssetRow row;
    row.kind = kind;
    row.sFolder = folder;
    row.sName = std::move(name);
    return row;
}

AssetRow copyRow(const char* folder, const char* name, InputRoot root, const char* source) {
    AssetRow row = makeRow(AssetKind::CopyFile, folder, name);
    row.root = root;
    row.sSource = source;
    return row;
}

AssetRow shapeRow(const char* name, PictureShape shape, int width, int height,
                  const char* folder = "res/textures") {
    AssetRow row = makeRow(AssetKind::ShapePng, folder, name);
    row.shape = shape;
    row.nSize = width;
    row.nHeight = height;
    return row;
}

AssetRow soundRow(const char* folder, std::string name, SoundRecipe recipe) {
    AssetRow row = makeRow(AssetKind::Sound, folder, std::move(name));
    row.sound = std::move(recipe);
    return row;
}

SoundRecipe piano(std::vector<int> keys, int velocity, double hold, double length) {
    SoundRecipe r;
    r.nProgram = 0;
    r.keys = std::move(keys);
    r.nVelocity = velocity;
    r.fHold = hold;
    r.fLength = length;
    return r;
}

SoundRecipe arpeggio(std::vector<int> keys, int velocity, double stagger, double hold, double length) {
    SoundRecipe r = piano(std::move(keys), velocity, hold, length);
    r.fStagger = stagger;
    return r;
}

SoundRecipe synth(double length, std::vector<Partial> partials, std::vector<Burst> bursts,
                  double peakDb) {
    SoundRecipe r;
    r.fLength = length;
    r.partials = std::move(partials);
    r.bursts = std::move(bursts);
    r.fPeakDb = peakDb;
    return r;
}

std::vector<AssetRow> buildTable() {
    std::vector<AssetRow> rows;

    rows.push_back(copyRow("res/fonts", "SourceSansPro-Bold.ttf", InputRoot::NodeModules, kUiFont));
    rows.push_back(copyRow("res/fonts", "DejaVuSans.ttf", InputRoot::SystemFonts, "dejavu/DejaVuSans.ttf"));
    rows.push_back(copyRow("res/fonts", "DejaVuSans-Bold.ttf", InputRoot::SystemFonts, "dejavu/DejaVuSans-Bold.ttf"));
    rows.push_back(copyRow("res/fonts", "wqy-microhei.ttc", InputRoot::SystemFonts, "wqy/wqy-microhei.ttc"));
    rows.push_back(copyRow("res/fonts", "Loma.ttf", InputRoot::SystemFonts, "tlwg/Loma.ttf"));
    rows.push_back(copyRow("res/fonts", "Loma-Bold.ttf", InputRoot::SystemFonts, "tlwg/Loma-Bold.ttf"));

    // Every language's string table, kept in the source tree as text.
    for (const LanguageInfo& language : kLanguageTable) {
        const std::string source = std::string("res/localizations/") + language.fileName;
        AssetRow table = makeRow(AssetKind::CopyFile, "res/localizations", language.fileName);
        table.root = InputRoot::Repository;
        table.sSource = source;
        rows.push_back(table);
    }

    AssetRow score = makeRow(AssetKind::BitmapFont, "res/fonts", "score_font");
    score.root = InputRoot::NodeModules;
    score.sSource = kUiFont;
    score.nSize = 72;
    score.sCharacters = kScoreCharacters;
    rows.push_back(score);

    AssetRow block = makeRow(AssetKind::SolidPng, "res/textures", "whiteBlock.png");
    block.nSize = 4;
    rows.push_back(block);
    AssetRow circle = makeRow(AssetKind::DiscPng, "res/textures", "white_circle.png");
    circle.nSize = 32;
    rows.push_back(circle);

    // The interface toolkit: the toast and end-game panel (cut in thirds, its corners fit a
    // third), the scroll bar (cap insets 8, 9, 1, 2: its middle column and two middle rows
    // stretch), the toast's icons and the loading layer's dot and cancel button.
    rows.push_back(shapeRow("give_up_normal.9.png", PictureShape::Panel, 48, 48));
    rows.push_back(shapeRow("scroll_indicator.png", PictureShape::ScrollBar, 17, 20));
    rows.push_back(shapeRow("icon_check.png", PictureShape::CheckIcon, 64, 64));
    rows.push_back(shapeRow("icon_musiccoin.png", PictureShape::CoinIcon, 64, 64));
    rows.push_back(shapeRow("loading_dot.png", PictureShape::Dot, 16, 16));
    rows.push_back(shapeRow("loading_cancel.png", PictureShape::CancelIcon, 64, 64));
    // The battle's notices and lock: the spinner (turned by the lock layer), the pictures over a
    // dimmed screen and the back button of the no-network notice (pressed: the sibling popup's
    // close). The message box is the battle home's "roundRect.png".
    rows.push_back(shapeRow("loading.png", PictureShape::Spinner, 96, 96));
    rows.push_back(shapeRow("accident.png", PictureShape::WarningSign, 192, 192));
    rows.push_back(shapeRow("noNet.png", PictureShape::NoNetwork, 192, 192));
    rows.push_back(shapeRow("game_guid_popup_cancel.png", PictureShape::CloseButton, 64, 64));
    // The rival search's magnifier (an atlas of six frames, laid out by the list kept in the
    // source tree) and the count-down's numbers, shown unscaled above the window's middle.
    rows.push_back(shapeRow("magnifier.png", PictureShape::MagnifierFrames, 576, 96));
    {
        AssetRow row = makeRow(AssetKind::CopyFile, "res/textures", "magnifier.plist");
        row.root = InputRoot::Repository;
        row.sSource = "res/textures/magnifier.plist";
        rows.push_back(row);
    }
    const PictureShape kNumbers[] = {PictureShape::CountDown0, PictureShape::CountDown1, PictureShape::CountDown2,
                                     PictureShape::CountDown3};
    for (int i = 0; i < 4; ++i) {
        rows.push_back(shapeRow(("countdown_" + std::to_string(i) + ".png").c_str(), kNumbers[i], 200, 240));
    }

    // The result screen and its Play On panel. The panels and the button are nine-slices cut in
    // thirds, so their corners stay within a third; the banner's play bar is scaled to a quarter
    // of the banner and its badge sits at its left end unscaled.
    rows.push_back(shapeRow("score_bg.png", PictureShape::ScorePanel, 60, 60));
    rows.push_back(shapeRow("score_title_bg.png", PictureShape::TitleBar, 48, 24));
    rows.push_back(shapeRow("play_on_normal.png", PictureShape::PlayOnButton, 48, 48));
    rows.push_back(shapeRow("yin1_white.png", PictureShape::NoteIcon, 48, 48));
    // The start-up logo, drawn over an opaque backdrop that covers the first scene.
    rows.push_back(shapeRow("logo.png", PictureShape::StartupLogo, 448, 448));
    // The award's six particle bursts ("boom0.png" to "boom5.png") and their particle list.
    const PictureShape kBursts[] = {PictureShape::BurstStar, PictureShape::BurstDisc, PictureShape::BurstNote,
                                    PictureShape::BurstRing, PictureShape::BurstDiamond, PictureShape::BurstSpark};
    for (int i = 0; i < 6; ++i) {
        rows.push_back(shapeRow(("boom" + std::to_string(i) + ".png").c_str(), kBursts[i], 32, 32, "res/particles"));
    }
    // Arcade's boost starts (round buttons, touch radius 100) and the hand that points at the
    // guided one (its fingertip at the left edge, a third of the way down).
    rows.push_back(shapeRow("head_start.png", PictureShape::PlayBadge, 160, 160));
    rows.push_back(shapeRow("head_start_super.png", PictureShape::PartyBadge, 160, 160));
    rows.push_back(shapeRow("game_tile_guid_finger.png", PictureShape::Finger, 96, 72));
    rows.push_back(shapeRow("video_banner_bg.png", PictureShape::BannerPanel, 48, 48));
    rows.push_back(shapeRow("video_bar_btn.png", PictureShape::BannerButton, 136, 56));
    rows.push_back(shapeRow("video_banner_btn.png", PictureShape::PlayBadge, 80, 80));
    // The result screen's offers: the bar, stretched to 0.93 x 0.15 of the window width, so
    // drawn at that shape; the icon over the video button, the card bar's arrow (scaled to a
    // height), the host's video offer (half the width by 0.15 of it), the share flash
    // (stretched over the screen) and the dress test's picture (scaled to a height).
    rows.push_back(shapeRow("video_bar_bg.png", PictureShape::OfferBar, 372, 60));
    rows.push_back(shapeRow("video_icon.png", PictureShape::VideoIcon, 64, 64));
    rows.push_back(shapeRow("btn_arrow.png", PictureShape::ArrowRight, 40, 64));
    rows.push_back(shapeRow("MV1_resultBg.png", PictureShape::VideoOfferButton, 200, 60));
    AssetRow flash = makeRow(AssetKind::SolidPng, "res/textures", "share_white.png");
    flash.nSize = 8;
    rows.push_back(flash);
    rows.push_back(shapeRow("wuse.jpg", PictureShape::StripedDress, 256, 320));
    // The gift dialog: its card at the size it is shown (92 % of the 640-point design width, tall
    // enough that its widest top line clears the close button), its main button a nine-slice
    // cut in thirds like the score panel, and the close button.
    rows.push_back(shapeRow("bg_dialog.png", PictureShape::DialogPanel, 588, 720));
    rows.push_back(shapeRow("button_blue.png", PictureShape::BlueButton, 48, 48));
    rows.push_back(shapeRow("close.png", PictureShape::CloseButton, 56, 56));
    // The festival song gift: the card is drawn near the size it is shown (92 % of the 640-point
    // width), so its picture is scaled little; the icon is shown at 13 % of the card's width.
    rows.push_back(shapeRow("dialog_sf.png", PictureShape::FestivalPanel, 576, 672));
    rows.push_back(shapeRow("musicicon.png", PictureShape::MusicIcon, 128, 128));

    // The level marks (the home screen's star among them): stars and crowns, reached and not,
    // each also at half size with "_s".
    const struct { const char* name; PictureShape shape; } kMarks[] = {
        {"ic_star_active", PictureShape::Star},    {"ic_star_disable", PictureShape::StarDisabled},
        {"ic_crown_active", PictureShape::Crown},  {"ic_crown_disable", PictureShape::CrownDisabled},
    };
    for (const auto& mark : kMarks) {
        rows.push_back(shapeRow((std::string(mark.name) + ".png").c_str(), mark.shape, 64, 64));
        rows.push_back(shapeRow((std::string(mark.name) + "_s.png").c_str(), mark.shape, 32, 32));
    }
    // The home screen: the badges, the festive tile backgrounds (scaled to each tile)
    // and the snow: two particle lists kept in the source tree as text, with their dot (and beside
    // them the award's burst and the battle result's three confetti lists).
    rows.push_back(shapeRow("new.png", PictureShape::NewBadge, 64, 32));
    rows.push_back(shapeRow("restricted_party.png", PictureShape::PartyBadge, 40, 40));
    rows.push_back(shapeRow("homepage_tessaly.png", PictureShape::LightTileMotif, 128, 128));
    rows.push_back(shapeRow("homepage_blacktile.png", PictureShape::DarkTileMotif, 128, 128));
    rows.push_back(shapeRow("homepage_snow.png", PictureShape::SnowBank, 256, 64));
    rows.push_back(shapeRow("tree.png", PictureShape::Tree, 96, 128));
    rows.push_back(shapeRow("snow_dot.png", PictureShape::Dot, 16, 16, "res/particles"));
    for (const char* list : {"snowfloat.plist", "snowdot.plist", "ExplodingRing.plist", "particle_unlock_green.plist",
                             "particle_unlock_red.plist", "particle_unlock_yellow.plist"}) {
        AssetRow row = makeRow(AssetKind::CopyFile, "res/particles", list);
        row.root = InputRoot::Repository;
        row.sSource = std::string("res/particles/") + list;
        rows.push_back(row);
    }

    // The slider: a disc thumb (offset 28, so 56 across) and a bar for the cap insets
    // (3, 0, 1, 6): column 3 stretches, 6 high.
    rows.push_back(shapeRow("slider_thumb.png", PictureShape::SliderThumb, 56, 56));
    rows.push_back(shapeRow("slider_bar.png", PictureShape::SliderBar, 7, 6));

    // The colour-theme page: the automatic cell's badge (scaled to 90 across), the check of a
    // chosen colour (shown at half size) and the page's back arrow.
    rows.push_back(shapeRow("dynamic_mode.png", PictureShape::AutoBadge, 128, 128));
    rows.push_back(shapeRow("check.png", PictureShape::CheckMark, 96, 96));
    rows.push_back(shapeRow("back.png", PictureShape::BackArrow, 64, 64));
    // The leaderboard page: a player's picture until the downloaded one arrives (shown 80
    // wide), and the "Add Friends" button's panel (a nine-slice).
    rows.push_back(shapeRow("avatar_default.png", PictureShape::Avatar, 128, 128));
    rows.push_back(shapeRow("white_dot_empty.png", PictureShape::Panel, 48, 48));
    // The songs picker: the play order's two pictures, the mark of a bought song, the price tag
    // (a nine-slice cut in thirds) and the video bar's corner badge.
    rows.push_back(shapeRow("shuffle.png", PictureShape::ShuffleIcon, 64, 64));
    rows.push_back(shapeRow("repeat.png", PictureShape::RepeatIcon, 64, 64));
    rows.push_back(shapeRow("unlock_song.png", PictureShape::UnlockIcon, 64, 64));
    rows.push_back(shapeRow("song_picks_bg.png", PictureShape::PillTag, 48, 48));
    rows.push_back(shapeRow("ADicon.png", PictureShape::VideoBadge, 48, 48));
    // The entering ad: each promoted game's poster (shown up to the screen's width less 40
    // points), the install badge and the close button beside the poster's foot.
    rows.push_back(shapeRow("qx2.png", PictureShape::SiblingPoster, 480, 720));
    rows.push_back(shapeRow("ad_pianoparty.png", PictureShape::PianoPoster, 480, 720));
    rows.push_back(shapeRow("ad_validate.png", PictureShape::InstallBadge, 120, 52));
    rows.push_back(shapeRow("ad_close.png", PictureShape::CloseButton, 56, 56));
    // The settings pages: the slider's number bubble, a row's arrow, the about page's icons
    // (shown at 56 across) and the atlas of the contact and share icons (the share sheet's
    // photos icon last), laid out by the list kept in the source tree.
    rows.push_back(shapeRow("bubble.png", PictureShape::ValueBubble, 96, 112));
    rows.push_back(shapeRow("details.png", PictureShape::DetailsArrow, 24, 40));
    rows.push_back(shapeRow("credits.png", PictureShape::CreditsIcon, 56, 56));
    rows.push_back(shapeRow("rate.png", PictureShape::RateIcon, 56, 56));
    rows.push_back(shapeRow("update.png", PictureShape::UpdateIcon, 56, 56));
    rows.push_back(shapeRow("share_icons.png", PictureShape::ShareIcons, 384, 64));
    {
        AssetRow row = makeRow(AssetKind::CopyFile, "res/textures", "share_icons.plist");
        row.root = InputRoot::Repository;
        row.sSource = "res/textures/share_icons.plist";
        rows.push_back(row);
    }
    // The welcome screen: its buttons (nine-slices cut in thirds), the line under each, the song
    // icon in the lower-left corner and its count's red disc.
    rows.push_back(shapeRow("black_btn.9.png", PictureShape::BlackButton, 48, 48));
    rows.push_back(shapeRow("separator.9.png", PictureShape::SeparatorLine, 6, 2));
    rows.push_back(shapeRow("ic_song.png", PictureShape::SongIcon, 72, 72));
    rows.push_back(shapeRow("ic_indicator.png", PictureShape::Indicator, 30, 30));
    // The sibling product's popup, home icon and result icon under each language's name (the
    // artwork carries no words, so every language shows the same poster), and the popup's close.
    for (const char* code : {"en", "cn", "tw", "fr", "es", "ru", "ko", "jp", "pt", "ar"}) {
        const std::string tail = std::string(code) + ".png";
        rows.push_back(shapeRow(("qx2_ad_" + tail).c_str(), PictureShape::SiblingPoster, 480, 720));
        rows.push_back(shapeRow(("qx2_home_" + tail).c_str(), PictureShape::SiblingPoster, 160, 240));
        rows.push_back(shapeRow(("qx2_result_" + tail).c_str(), PictureShape::SiblingPoster, 160, 240));
    }
    rows.push_back(shapeRow("qx2_ad_close.png", PictureShape::CloseButton, 56, 56));
    // The message inbox (its link arrow is the settings rows' one): the card (cap insets 15, 15,
    // 1, 1, so 31 a side), the picture shown until a message's own arrives (at the size a downloaded one is stretched
    // to) and the list's indicator (cap insets 9, 9, 2, 2).
    rows.push_back(shapeRow("canvas.png", PictureShape::MessageCard, 31, 31));
    rows.push_back(shapeRow("msg_default.png", PictureShape::PictureFrame, 575, 326));
    rows.push_back(shapeRow("white_dot.png", PictureShape::Dot, 20, 20));
    // The rewarded-video offer: the rays behind it (stretched to 4 x 2 windows), its panel and
    // green button (nine-slices cut in thirds; the panel dark under its white texts and note)
    // and the plus before the bonus.
    rows.push_back(shapeRow("radiation.png", PictureShape::RaysBackdrop, 256, 256));
    rows.push_back(shapeRow("video_tips_bg.png", PictureShape::BannerPanel, 48, 48));
    rows.push_back(shapeRow("green_button_bg.png", PictureShape::PlayOnButton, 48, 48));
    rows.push_back(shapeRow("jia.png", PictureShape::PlusSign, 40, 40));
    // The splash card: the count-down's backing (stretched to the label), the ad badge and the
    // main button used when the card has none of its own.
    rows.push_back(shapeRow("skip.png", PictureShape::SkipPill, 64, 32));
    // The speed battle board: its stroked tiles (the whole picture over one cell), the time bar
    // (cap insets 5, 5, 22, 22), the alert frame over the board, the start markers (scaled to a
    // cell) with the player's arrow, the lines and the lead shade of the bars, the overtaking
    // flash, the speed tiles (drawn at a cell's shape) and their bursts, and the cheer's frames
    // laid out by the list kept in the source tree.
    rows.push_back(shapeRow("strokeWhiteBlock.png", PictureShape::StrokeTile, 128, 128));
    rows.push_back(shapeRow("white_square.png", PictureShape::TimeBar, 32, 32));
    rows.push_back(shapeRow("alert.png", PictureShape::AlertFrame, 96, 96));
    rows.push_back(shapeRow("xiaoxue_blue.png", PictureShape::BlueMarker, 80, 140));
    rows.push_back(shapeRow("xiaoxue_orange.png", PictureShape::OrangeMarker, 80, 140));
    rows.push_back(shapeRow("xiaoxue_arrow_1.png", PictureShape::MarkerArrow, 40, 40));
    rows.push_back(shapeRow("xiaoxue_arrow_2.png", PictureShape::LineArrow, 30, 40));
    rows.push_back(shapeRow("xiaoxue_blueLine.png", PictureShape::BlueLine, 64, 8));
    rows.push_back(shapeRow("xiaoxue_orangeLine.png", PictureShape::OrangeLine, 64, 8));
    rows.push_back(shapeRow("xiaoxue_gradientOrange.png", PictureShape::OrangeShade, 48, 96));
    rows.push_back(shapeRow("f_1.png", PictureShape::FlashLine, 128, 12));
    rows.push_back(shapeRow("f_2.png", PictureShape::FlashGlow, 160, 160));
    {
        const PictureShape kSpeeds[] = {PictureShape::SpeedSlowest, PictureShape::SpeedEven, PictureShape::SpeedFaster,
                                        PictureShape::SpeedFastest};
        const PictureShape kBursts[] = {PictureShape::BurstSlowest, PictureShape::BurstEven, PictureShape::BurstFaster,
                                        PictureShape::BurstFastest};
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i + 1);
            rows.push_back(shapeRow(("cs_" + n + ".png").c_str(), kSpeeds[i], 160, 280));
            rows.push_back(shapeRow(("z_" + n + ".png").c_str(), kBursts[i], 256, 256));
        }
    }
    rows.push_back(shapeRow("yeah.png", PictureShape::YeahFrames, 480, 160));
    {
        AssetRow row = makeRow(AssetKind::CopyFile, "res/textures", "yeah.plist");
        row.root = InputRoot::Repository;
        row.sSource = "res/textures/yeah.plist";
        rows.push_back(row);
    }
    rows.push_back(shapeRow("ad.png", PictureShape::AdBadge, 64, 32));
    rows.push_back(shapeRow("btn_normal.png", PictureShape::YellowPill, 272, 112));
    // The Arcade+ special rows: Bomb's skull (on a tile 160 wide) and note, the five notes a
    // note tile showers (particle textures of about 50 points), and Bilayer's cover, one cell of
    // the 4 x 4 board (stretched to the cell on other screens).
    rows.push_back(shapeRow("skull.png", PictureShape::Skull, 112, 112));
    rows.push_back(shapeRow("white_note.png", PictureShape::WhiteNote, 96, 96));
    rows.push_back(shapeRow("blue_note.png", PictureShape::BlueNote, 64, 64));
    rows.push_back(shapeRow("red_note.png", PictureShape::RedNote, 64, 64));
    rows.push_back(shapeRow("yellow_note.png", PictureShape::YellowNote, 64, 64));
    rows.push_back(shapeRow("purple_note.png", PictureShape::PurpleNote, 64, 64));
    rows.push_back(shapeRow("green_note.png", PictureShape::GreenNote, 64, 64));
    rows.push_back(shapeRow("bilayer.png", PictureShape::BilayerCover, 160, 284));
    // Cloudy's cloud: drawn 256 high, scaled to one row, and repeated across the board, so its
    // width is a power of two narrower than the board.
    rows.push_back(shapeRow("cloud.png", PictureShape::CloudBand, 512, 256));
    // The slide games: the hint's hand (shown 90 wide), the finish line's stars (0.8 of a cell)
    // and the result's title ribbon (its text fits 100 points inside it).
    rows.push_back(shapeRow("tapIcon.png", PictureShape::TapHand, 96, 96));
    rows.push_back(shapeRow("star.png", PictureShape::Star, 128, 128));
    rows.push_back(shapeRow("resultTitle.png", PictureShape::ResultTitle, 520, 100));

    // The battle home and the practice entry: the top bar's item backing (cap insets 15, 15, 70,
    // 5, so 100 x 35) and its three icons (shown at half size), the emblem over the challenge
    // button, the yellow button (tinted green when pressed, grey when off) and the practice
    // notice's card (cap insets 10, 10, 20, 20, so 40 a side).
    rows.push_back(shapeRow("roundRect.png", PictureShape::PillTag, 100, 35));
    rows.push_back(shapeRow("cupBarIcon.png", PictureShape::TrophyCup, 80, 80));
    rows.push_back(shapeRow("energyBarIcon.png", PictureShape::EnergyBolt, 80, 80));
    rows.push_back(shapeRow("musicBarIcon.png", PictureShape::GoldCoinNote, 80, 80));
    rows.push_back(shapeRow("HomeTile.png", PictureShape::BattleEmblem, 360, 360));
    rows.push_back(shapeRow("yelloBtn.png", PictureShape::YellowPill, 260, 80));
    rows.push_back(shapeRow("registerBg.png", PictureShape::CardPanel, 40, 40));

    // The battle result: the winner's title (shown as drawn, above the panel), the highlight of
    // the player's own row (stretched to 480 wide, one 80-point row high less a gap) and the strip
    // its three confetti lists (with the particle lists above) are cut from.
    rows.push_back(shapeRow("resultCrownTitle.png", PictureShape::CrownTitle, 520, 160));
    rows.push_back(shapeRow("redSelBg.png", PictureShape::RankBarRed, 480, 70));
    rows.push_back(shapeRow("blackSelBg.png", PictureShape::RankBarInk, 480, 70));
    rows.push_back(shapeRow("confetti.png", PictureShape::ConfettiStrip, 32, 32, "res/particles"));

    // The event boards: the festival items laid on a tile (within a cell of any screen), the
    // bursts they shower (particles of about 70 points), and the dress board's cloth, one cell
    // of the 4 x 4 board (stretched to the cell on other screens).
    rows.push_back(shapeRow("red_packet.png", PictureShape::RedPacket, 128, 128));
    rows.push_back(shapeRow("fire_cracker.png", PictureShape::FireCracker, 128, 128));
    rows.push_back(shapeRow("chinese_knot.png", PictureShape::ChineseKnot, 128, 128));
    rows.push_back(shapeRow("peach.png", PictureShape::Peach, 64, 64));
    rows.push_back(shapeRow("gold_coin.png", PictureShape::GoldCoin, 64, 64));
    rows.push_back(shapeRow("blessing.png", PictureShape::Blessing, 64, 64));
    rows.push_back(shapeRow("WhiteGold.png", PictureShape::WhiteGold, 160, 240));
    rows.push_back(shapeRow("BlackBlue.png", PictureShape::BlackBlue, 160, 240));
    // The desktop host's sample activity (desktop/host.json names these paths).
    const struct { const char* name; PictureShape shape; int width, height; } kActivity[] = {
        {"egg_lantern.png", PictureShape::ActivityLantern, 128, 128},
        {"egg_gift.png", PictureShape::ActivityGift, 128, 128},
        {"egg_moon.png", PictureShape::ActivityMoon, 128, 128},
        {"float_star.png", PictureShape::BurstStar, 64, 64},
        {"float_heart.png", PictureShape::ActivityHeart, 64, 64},
        {"float_moon.png", PictureShape::ActivityMoon, 64, 64},
        {"tile_panda.png", PictureShape::ActivityPanda, 160, 240},
        {"tile_bomb.png", PictureShape::ActivityBomb, 160, 240},
        {"shift_balloon.png", PictureShape::ActivityBalloon, 160, 240},
        {"shift_heart.png", PictureShape::ActivityHeart, 160, 240},
        {"tile_note.png", PictureShape::ActivityNoteCard, 160, 240},
        {"background_sky.png", PictureShape::ActivitySky, 640, 1138},
    };
    for (const auto& picture : kActivity) {
        rows.push_back(shapeRow(picture.name, picture.shape, picture.width, picture.height, "activity"));
    }

    for (char c : notes::kNoteAlphabet) {
        rows.push_back(soundRow("res/sounds/piano", notes::noteFileName(c),
                                piano({notes::midiNote(c)}, 100, 1.0, 1.5)));
    }

    // A wrong tap: a cluster of four neighbouring low keys, struck hard.
    rows.push_back(soundRow("res/sounds", "error_piano.m4a", piano({36, 37, 38, 39}, 120, 0.8, 1.2)));
    // The buzzer: two close low tones beating against each other, odd harmonics for bite.
    rows.push_back(soundRow("res/sounds", "error.m4a",
        synth(0.45,
              {{0, 98, 1.0, 0.25}, {0, 294, 0.33, 0.2}, {0, 490, 0.2, 0.15},
               {0, 104, 1.0, 0.25}, {0, 312, 0.33, 0.2}, {0, 520, 0.2, 0.15}},
              {{0, 0.3, 0.01, 0.6}}, -6.0)));
    // A typewriter jam: two dull clacks and a low thud.
    rows.push_back(soundRow("res/sounds", "error_typewriter.m4a",
        synth(0.3,
              {{0, 180, 0.8, 0.08}, {0, 1100, 0.4, 0.015}, {0.09, 1000, 0.4, 0.015}},
              {{0, 1.0, 0.006, 0.5}, {0.09, 0.9, 0.006, 0.5}}, -6.0)));
    // The tap click: very short, bright.
    rows.push_back(soundRow("res/sounds", "touch.m4a",
        synth(0.06, {{0, 2200, 0.6, 0.008}, {0, 900, 0.3, 0.012}}, {{0, 0.8, 0.003, 0.2}}, -6.0)));
    // A typebar striking the platen, then the softer return of the key.
    rows.push_back(soundRow("res/sounds", "typewriter.wav",
        synth(0.09,
              {{0, 1400, 0.5, 0.01}, {0, 3100, 0.25, 0.005}, {0.028, 1700, 0.15, 0.006}},
              {{0, 1.0, 0.004, 0.3}, {0.028, 0.35, 0.003, 0.3}}, -6.0)));
    // The last seconds of a timed round: a wooden tick.
    rows.push_back(soundRow("res/sounds", "tick.m4a",
        synth(0.12, {{0, 1800, 1.0, 0.02}, {0, 2900, 0.3, 0.01}}, {{0, 0.4, 0.002, 0.4}}, -6.0)));
    // Time out: a clean high beep with soft ends.
    rows.push_back(soundRow("res/sounds", "beep.m4a",
        synth(0.3, {{0, 880, 1.0, 10.0}, {0, 1760, 0.15, 10.0}}, {}, -6.0)));

    // A new record: a rising major arpeggio on the piano, the top note left to ring.
    rows.push_back(soundRow("res/sounds", "cheer.m4a", arpeggio({72, 76, 79, 84}, 105, 0.09, 1.2, 1.6)));
    // A battle rival passing the player: a falling minor third, low and blown.
    rows.push_back(soundRow("res/sounds", "boo.wav",
        synth(0.7,
              {{0, 196, 1.0, 0.25}, {0, 392, 0.4, 0.2}, {0, 588, 0.2, 0.15},
               {0.3, 165, 1.0, 0.35}, {0.3, 330, 0.4, 0.25}, {0.3, 495, 0.2, 0.2}},
              {{0, 0.15, 0.05, 0.8}}, -6.0)));
    // A battle rival closing in: two quick high warning beeps.
    rows.push_back(soundRow("res/sounds", "alert.mp3",
        synth(0.5, {{0, 1320, 1.0, 0.08}, {0, 2640, 0.2, 0.05}, {0.25, 1320, 1.0, 0.08}, {0.25, 2640, 0.2, 0.05}},
              {}, -6.0)));
    // The screenshot: a shutter opening and closing, two dry clicks with a metallic ring.
    rows.push_back(soundRow("res/sounds", "camera.wav",
        synth(0.16,
              {{0, 2600, 0.5, 0.008}, {0, 5200, 0.2, 0.004}, {0.065, 2100, 0.4, 0.008}},
              {{0, 1.0, 0.005, 0.25}, {0.065, 0.8, 0.006, 0.35}}, -6.0)));
    // The rating stars, one bell each on a rising major triad over two octaves: inharmonic
    // partials, as a bell has.
    const double kStarBells[] = {659.26, 830.61, 987.77, 1318.51, 1661.22, 1975.53};
    for (int i = 0; i < 6; ++i) {
        const double f = kStarBells[i];
        rows.push_back(soundRow("res/sounds", "p" + std::to_string(i + 1) + ".mp3",
            synth(0.9,
                  {{0, f, 1.0, 0.5}, {0, 2.0 * f, 0.45, 0.3}, {0, 2.76 * f, 0.3, 0.2}, {0, 5.4 * f, 0.12, 0.08}},
                  {}, -6.0)));
    }

    return rows;
}

}  // namespace

const std::vector<std::string>& resourceFolders() {
    static const std::vector<std::string> kFolders = {
        "res/sounds", "res/sounds/piano", "res/textures", "res/fonts",
        "res/localizations", "res/particles", "share", "activity",
    };
    return kFolders;
}

const std::vector<AssetRow>& assetTable() {
    static const std::vector<AssetRow> kRows = buildTable();
    return kRows;
}

}  // namespace assettool
