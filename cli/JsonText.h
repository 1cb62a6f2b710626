// The client's --json output: one document per command, built as text.
// Strings are UTF-8; card paths are passed through EscapeCardPath first, so
// every string given here is valid UTF-8.
#pragma once

#include <cstdint>
#include <string>

// `text` as a JSON string literal, quotes included.
std::string JsonString(const std::string& text);

// An object or an array, its members added in order.
class JsonObject {
public:
    JsonObject& Add(const std::string& key, const std::string& value);
    JsonObject& Add(const std::string& key, const char* value) { return Add(key, std::string(value)); }
    JsonObject& Add(const std::string& key, int64_t value);
    JsonObject& Add(const std::string& key, int value) { return Add(key, int64_t(value)); }
    JsonObject& Add(const std::string& key, bool value);
    JsonObject& AddNull(const std::string& key);
    JsonObject& AddRaw(const std::string& key, const std::string& json);  // an object or array's Text()
    std::string Text() const { return "{" + members_ + "}"; }

private:
    void Key(const std::string& key);
    std::string members_;
};

class JsonArray {
public:
    JsonArray& Add(const std::string& value);
    JsonArray& Add(int64_t value);
    JsonArray& AddRaw(const std::string& json);
    std::string Text() const { return "[" + items_ + "]"; }

private:
    void Next();
    std::string items_;
};
