// JSON readers: a missing or mistyped value is never an error, only the caller's default.
#include "core/util/ObjectTools.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"

namespace {

// The int value of a JSON number; false for other kinds and non-finite reals.
bool numberInt(const engine::Ref* object, int& out) {
    if (auto* i = dynamic_cast<const engine::Integer*>(object)) {
        out = i->getValue();
        return true;
    }
    if (auto* d = dynamic_cast<const engine::Double*>(object)) {
        const double v = d->getValue();
        if (!std::isfinite(v)) return false;
        out = v >= static_cast<double>(INT_MAX) ? INT_MAX
              : v <= static_cast<double>(INT_MIN) ? INT_MIN
                                                  : static_cast<int>(v);
        return true;
    }
    return false;
}

const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject() || !name) return nullptr;
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

}  // namespace

int ObjectTools::toInt(const engine::Ref* object, int fallback) {
    int value;
    if (numberInt(object, value)) return value;
    if (auto* s = dynamic_cast<const engine::String*>(object)) return s->intValue();
    return fallback;
}

float ObjectTools::toFloat(const engine::Ref* object, float fallback) {
    double value;
    if (auto* i = dynamic_cast<const engine::Integer*>(object)) {
        value = i->getValue();
    } else if (auto* d = dynamic_cast<const engine::Double*>(object)) {
        value = d->getValue();
    } else if (auto* s = dynamic_cast<const engine::String*>(object)) {
        value = s->doubleValue();
    } else {
        return fallback;
    }
    // "nan", "inf" or a value beyond float range would poison speeds and sizes downstream.
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(FLT_MAX)) return fallback;
    return static_cast<float>(value);
}

bool ObjectTools::toBool(const engine::Ref* object, bool fallback) {
    int value;
    if (numberInt(object, value)) return value != 0;
    if (auto* s = dynamic_cast<const engine::String*>(object)) return s->boolValue();
    if (auto* b = dynamic_cast<const engine::Bool*>(object)) return b->getValue();
    return fallback;
}

const char* ObjectTools::toCString(const engine::Ref* object, const char* fallback) {
    if (auto* s = dynamic_cast<const engine::String*>(object)) return s->getCString();
    int value;
    if (numberInt(object, value)) {
        engine::String* text = engine::String::createWithFormat("%d", value);
        return text->getCString();
    }
    return fallback;
}

engine::String* ObjectTools::toString(engine::Ref* object) {
    if (auto* s = dynamic_cast<engine::String*>(object)) return s;
    int value;
    if (numberInt(object, value)) return engine::String::createWithFormat("%d", value);
    return nullptr;
}

engine::Array* ObjectTools::toArray(engine::Ref* object) { return dynamic_cast<engine::Array*>(object); }

engine::Dictionary* ObjectTools::toDictionary(engine::Ref* object) {
    return dynamic_cast<engine::Dictionary*>(object);
}

bool ObjectTools::parseObject(const std::string& text, rapidjson::Document& document) {
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (document.HasParseError()) {
        engine::log(engine::LogLevel::Warning, "ObjectTools: JSON refused at offset %zu: %s",
                    document.GetErrorOffset(), rapidjson::GetParseError_En(document.GetParseError()));
        document.SetObject();
        return false;
    }
    if (!document.IsObject()) {
        engine::log(engine::LogLevel::Warning, "ObjectTools: JSON root is not an object");
        document.SetObject();
        return false;
    }
    return true;
}

int ObjectTools::getInt(const rapidjson::Value& object, const char* name, int fallback) {
    const rapidjson::Value* v = member(object, name);
    return v && v->IsInt() ? v->GetInt() : fallback;
}

int64_t ObjectTools::getInt64(const rapidjson::Value& object, const char* name, int64_t fallback) {
    const rapidjson::Value* v = member(object, name);
    return v && v->IsInt64() ? v->GetInt64() : fallback;
}

double ObjectTools::getDouble(const rapidjson::Value& object, const char* name, double fallback) {
    const rapidjson::Value* v = member(object, name);
    return v && v->IsNumber() ? v->GetDouble() : fallback;
}

bool ObjectTools::getBool(const rapidjson::Value& object, const char* name, bool fallback) {
    const rapidjson::Value* v = member(object, name);
    return v && v->IsBool() ? v->GetBool() : fallback;
}

std::string ObjectTools::getString(const rapidjson::Value& object, const char* name,
                                   const std::string& fallback) {
    const rapidjson::Value* v = member(object, name);
    return v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : fallback;
}

const rapidjson::Value* ObjectTools::getArray(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* v = member(object, name);
    return v && v->IsArray() ? v : nullptr;
}

const rapidjson::Value* ObjectTools::getObject(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* v = member(object, name);
    return v && v->IsObject() ? v : nullptr;
}

std::string ObjectTools::toJson(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}
