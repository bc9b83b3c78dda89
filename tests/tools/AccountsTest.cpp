// The test server's accounts file: registered accounts survive a new start of the server, no
// password is written, and the login checks tell an unknown account from a wrong password.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "testserver/Accounts.h"

using testserver::Accounts;

TEST(TestServerAccounts, RegisteredAccountsSurviveARestartAndNoPasswordIsWritten) {
    const auto dir = std::filesystem::path(std::getenv("AMBREL_DATA_DIR")) / "accounts-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "accounts.txt";
    {
        // This object ends with the block, so the one opened below knows only what the file holds.
        Accounts accounts(file);
        EXPECT_TRUE(accounts.add("nguoichoi1", "matkhau123"));
        // The taken name comes with another password; the later check with the first password
        // shows that the refusal did not replace it.
        EXPECT_FALSE(accounts.add("nguoichoi1", "khac123"));
        const std::string guest = accounts.addGuest();
        EXPECT_EQ(guest.rfind("khach", 0), 0u);
        EXPECT_TRUE(accounts.isGuest(guest));
    }
    Accounts again(file);
    // The registered account and the guest; the refused second add left no entry.
    EXPECT_EQ(again.size(), 2u);
    EXPECT_EQ(again.check("nguoichoi1", "matkhau123"), Accounts::Check::Ok);
    // One character short, so a comparison of only the beginning would be caught.
    EXPECT_EQ(again.check("nguoichoi1", "matkhau12"), Accounts::Check::WrongPassword);
    EXPECT_EQ(again.check("nobody", "matkhau123"), Accounts::Check::Unknown);
    // The file is searched as raw text, and finding the name first proves that the account was
    // really written there.
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("nguoichoi1"), std::string::npos);
    EXPECT_EQ(text.find("matkhau123"), std::string::npos);
}

TEST(TestServerAccounts, TheRegistrationRulesOfTheClient) {
    // The limits are tried from both sides: six characters pass, five and 21 do not; a password of
    // 100 passes, one of 101 does not.
    EXPECT_TRUE(Accounts::validName("abc_09"));
    EXPECT_FALSE(Accounts::validName("abcde"));
    EXPECT_FALSE(Accounts::validName(std::string(21, 'a')));
    EXPECT_FALSE(Accounts::validName("ab cde"));
    EXPECT_TRUE(Accounts::validPassword(std::string(100, 'p')));
    EXPECT_FALSE(Accounts::validPassword(std::string(101, 'p')));
}
