// The engine's text value, with number and truth readings.
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class String : public Ref {
public:
    static String* create(const std::string& text);
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    const std::string& getString() const { return m_sText; }
    const char* getCString() const { return m_sText.c_str(); }
    size_t length() const { return m_sText.size(); }
    void setString(const std::string& text) { m_sText = text; }

    // Readings of the leading number; 0 when the text holds none.
    int intValue() const;
    unsigned int uintValue() const;
    float floatValue() const;
    double doubleValue() const;
    // True unless the text is empty, "0", "false" or "no" (any case).
    bool boolValue() const;

    int compare(const char* other) const { return m_sText.compare(other); }
    bool isEqual(const Ref* other) const;

    explicit String(std::string text) : m_sText(std::move(text)) {}

private:
    std::string m_sText;
};

}  // namespace engine
