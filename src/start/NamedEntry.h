#pragma once
// A name-and-number record of a list. Nothing of the program makes one yet; its accessors are
// kept for the lists that will.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DrawContext;
class Image;

class NamedEntry {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    std::string name;
    std::string shortName;
    std::string thirdText;
    int32_t firstInt = 0;
    int32_t value = 0;
    bool firstFlag = false;
    int32_t number = 0;
    int32_t secondInt = 0;
    std::string numberText;
    int8_t smallValue = 0;
    bool secondFlag = false;
    inline static std::vector<std::shared_ptr<Image>> images;
    std::vector<int8_t> bytes;
    int32_t lastInt = 0;

    NamedEntry() = default;

    const std::string& getName() const { return name; }
    // shortName: the first 8 characters of a name longer than 9 characters, else the whole name.
    void setName(const std::string& text);
    // numberText: the number with "." between groups of three digits.
    void setNumber(int32_t n);
    int32_t getValue() const { return value; }
    void paint(DrawContext& /*g*/, int32_t /*x*/, int32_t /*y*/) {}
};
