#pragma once
// The fixed texts of the classic user interface: 450 entries in a fixed order, numbered from 1: 418
// single texts, 27 lists of texts and 5 lists of lists. Empty (with the shape of the filled lists,
// made of empty texts) until a language is set; then filled with the Vietnamese values for every
// language id. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TextTable {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    static constexpr int32_t entryCount = 450;
    enum class Kind : uint8_t { Text, List, Lists };
    using Texts = std::vector<std::string>;
    using TextLists = std::vector<Texts>;

    // The current language id (0, 1 or 2 are defined; all fill the same values).
    inline static int8_t language = 0;

    // Stores the id, fills every entry afresh and marks the canvas's texts as loaded.
    static void setLanguage(int8_t languageId);
    // Assigns all 450 entries in one pass, whatever the language.
    static void loadTexts();
    // The text with every "#" replaced by value.
    static std::string format(std::string_view text, std::string_view value);

    // Entries by number (1 to 450). A number outside the table, or an entry of another kind, gives
    // an empty value.
    static Kind kindOf(int32_t entry);
    static const std::string& text(int32_t entry);
    static const Texts& list(int32_t entry);
    static const TextLists& lists(int32_t entry);

    // The entries that many screens use by name.
    static const std::string& confirmChangeServer() { return text(1); }
    static const std::string& serverDown() { return text(27); }
    static const std::string& changeAccount() { return text(53); }
    static const std::string& chooseServer() { return text(63); }
    static const std::string& password() { return text(65); }
    static const std::string& messages() { return text(67); }
    static const std::string& account() { return text(72); }
    static const std::string& login() { return text(86); }
    // "register" is a C++ keyword.
    static const std::string& registerLabel() { return text(88); }
    static const std::string& wait() { return text(89); }
    static const std::string& pleaseWait() { return text(90); }
    static const std::string& connecting() { return text(91); }
    static const std::string& loggingIn() { return text(92); }
    static const std::string& loading() { return text(93); }
    static const std::string& loadingShort() { return text(94); }
    static const std::string& errorRestart() { return text(96); }
    static const std::string& errorOccurred() { return text(97); }
    static const std::string& lostConnection() { return text(98); }
    static const std::string& cannotConnect() { return text(99); }
    static const std::string& server() { return text(104); }
    static const Texts& planetNames() { return list(107); }
    static const std::string& menu() { return text(131); }
    static const std::string& close() { return text(132); }
    static const std::string& switchOn() { return text(133); }
    static const std::string& switchOff() { return text(134); }
    static const std::string& deleteLabel() { return text(136); }
    static const std::string& viewLabel() { return text(137); }
    static const std::string& continueLabel() { return text(138); }
    static const std::string& next() { return text(139); }
    static const std::string& useLabel() { return text(140); }
    static const std::string& yesLabel() { return text(142); }
    static const std::string& noLabel() { return text(143); }
    static const std::string& exit() { return text(144); }
    static const std::string& chat() { return text(145); }
    static const std::string& okLabel() { return text(147); }
    static const std::string& retry() { return text(148); }
    static const std::string& skipLabel() { return text(149); }
    static const std::string& agree() { return text(151); }
    static const std::string& cancel() { return text(152); }
    static const std::string& select() { return text(153); }
    static const std::string& confirmQuit() { return text(156); }
    static const std::string& createNew() { return text(157); }
    static const std::string& goldUnit() { return text(163); }
    static const std::string& gemUnit() { return text(164); }
    static const std::string& rubyUnit() { return text(165); }
    static const std::string& monthUnit() { return text(170); }
    static const std::string& weekUnit() { return text(171); }
    static const std::string& dayUnit() { return text(172); }
    static const std::string& hourUnit() { return text(173); }
    static const std::string& secondUnit() { return text(174); }
    static const std::string& minuteUnit() { return text(175); }
    static const std::string& restartToUpdate() { return text(247); }
    static const std::string& addFriend() { return text(250); }
    static const std::string& power() { return text(261); }
    static const std::string& level() { return text(275); }
    static const std::string& takeOut() { return text(316); }
    static const std::string& drop() { return text(317); }
    static const std::string& hello() { return text(345); }
    static const std::string& notWhileExhausted() { return text(351); }
    static const std::string& worldChat() { return text(355); }
    static const std::string& hpLabel() { return text(377); }
    static const std::string& kiLabel() { return text(378); }
    static const std::string& damage() { return text(379); }
    static const std::string& armor() { return text(380); }
    static const std::string& stamina() { return text(381); }
    static const std::string& critical() { return text(382); }
    static const std::string& potential() { return text(389); }
    static const std::string& pullDownMore() { return text(424); }
    static const std::string& pullUpMore() { return text(425); }

protected:
    static void set(int32_t entry, std::string value);
    static void set(int32_t entry, Texts value);
    static void set(int32_t entry, TextLists value);
};
