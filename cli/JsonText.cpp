/*
 * Builds JSON by appending to a single string: an adder first writes the separator and any key,
 * then the value, and Text() puts on the outer braces or brackets. Nothing is parsed or checked,
 * so AddRaw needs finished JSON, and a key added twice appears twice. Adders return their own
 * object, so calls can be chained.
 */
#include "cli/JsonText.h"

#include <cstdio>

std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (byte < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

void JsonObject::Key(const std::string& key)
{
    // Empty text means no member yet, so a comma stands only between members.
    if (!members_.empty())
        members_ += ",";
    members_ += JsonString(key) + ":";
}

JsonObject& JsonObject::Add(const std::string& key, const std::string& value)
{
    Key(key);
    members_ += JsonString(value);
    return *this;
}

JsonObject& JsonObject::Add(const std::string& key, int64_t value)
{
    Key(key);
    members_ += std::to_string(value);
    return *this;
}

JsonObject& JsonObject::Add(const std::string& key, bool value)
{
    Key(key);
    members_ += value ? "true" : "false";
    return *this;
}

JsonObject& JsonObject::AddNull(const std::string& key)
{
    Key(key);
    members_ += "null";
    return *this;
}

JsonObject& JsonObject::AddRaw(const std::string& key, const std::string& json)
{
    Key(key);
    members_ += json;
    return *this;
}

void JsonArray::Next()
{
    if (!items_.empty())
        items_ += ",";
}

JsonArray& JsonArray::Add(const std::string& value)
{
    Next();
    items_ += JsonString(value);
    return *this;
}

JsonArray& JsonArray::Add(int64_t value)
{
    Next();
    items_ += std::to_string(value);
    return *this;
}

JsonArray& JsonArray::AddRaw(const std::string& json)
{
    Next();
    items_ += json;
    return *this;
}
