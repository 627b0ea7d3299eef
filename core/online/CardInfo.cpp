// Cards are read type-strictly: a number where a text belongs (or the reverse) counts as absent.
#include "core/online/CardInfo.h"

#include <rapidjson/document.h>

#include "core/util/ObjectTools.h"

namespace {

// Ties a JSON key to the member it fills, through a pointer to member, so fromJson can set every
// number in one loop. A new numeric key needs a member in CardInfo and a row in kIntFields.
struct IntField {
    const char* key;
    int CardInfo::*field;
};
struct TextField {
    const char* key;
    std::string CardInfo::*field;
};

const IntField kIntFields[] = {
    {"id", &CardInfo::id},
    {"priority", &CardInfo::priority},
    {"jump_type", &CardInfo::jump_type},
    {"reward_type", &CardInfo::reward_type},
    {"reward_num", &CardInfo::reward_num},
    {"show_times", &CardInfo::show_times},
    {"total_show_times", &CardInfo::total_show_times},
    {"new_user_avoid_hours", &CardInfo::new_user_avoid_hours},
    {"min_playing_seconds", &CardInfo::min_playing_seconds},
    {"image_network_type", &CardInfo::image_network_type},
    {"interval_hours", &CardInfo::interval_hours},
    {"show_seconds", &CardInfo::show_seconds},
    {"button_bottom_distane", &CardInfo::button_bottom_distane},
};

// The three local paths, card_json and status have no row in either table, so a key of such a name
// in the text never sets them.
const TextField kTextFields[] = {
    {"pkg_name", &CardInfo::pkg_name},     {"title", &CardInfo::title},
    {"sub_title", &CardInfo::sub_title},   {"button_left", &CardInfo::button_left},
    {"button_right", &CardInfo::button_right}, {"button3", &CardInfo::button3},
    {"icon_url", &CardInfo::icon_url},     {"image_url", &CardInfo::image_url},
    {"button_url", &CardInfo::button_url}, {"jump_url", &CardInfo::jump_url},
    {"start_time", &CardInfo::start_time}, {"end_time", &CardInfo::end_time},
};

}  // namespace

CardInfo CardInfo::fromJson(const std::string& text) {
    CardInfo card;
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    // An empty text, an array or a bare number ends here too, with status still kStatusEmpty.
    if (doc.HasParseError() || !doc.IsObject()) return card;
    // Being an object is enough: "{}" gives status 0 with id 0 and empty texts.
    card.status = 0;
    for (const IntField& f : kIntFields) card.*f.field = ObjectTools::getInt(doc, f.key, 0);
    for (const TextField& f : kTextFields) card.*f.field = ObjectTools::getString(doc, f.key, "");
    // Written from the parsed document, so it may differ from the text received in its spacing.
    card.card_json = ObjectTools::toJson(doc);
    return card;
}
