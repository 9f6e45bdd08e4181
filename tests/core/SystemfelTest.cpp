// The system's error numbers as the messages of both programs tell them.
#include "core/Systemfel.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>
#include <utility>

using namespace skenbrus;

TEST(Systemfel, ErrorNumbersInSwedish) {
    const std::pair<int, const char*> texter[] = {
        {ENOENT, "filen finns inte"},
        {EACCES, "åtkomst nekas"},
        {EPERM, "åtgärden är inte tillåten"},
        {ENOSPC, "det finns inget utrymme kvar på enheten"},
        {EDQUOT, "diskkvoten är överskriden"},
        {ENAMETOOLONG, "filnamnet är för långt"},
        {EROFS, "filsystemet är skrivskyddat"},
        {EISDIR, "det är en mapp"},
        {ENOTDIR, "en del av sökvägen är ingen mapp"},
        {ELOOP, "för många nivåer av symboliska länkar"},
        {EIO, "in- eller utmatningsfel"},
        {100000, "okänt systemfel (nummer 100000)"},
    };
    for (auto [nummer, text] : texter) EXPECT_EQ(SystemFeltext(nummer), text) << nummer;
    // An error code of the system's categories takes the same table; another
    // category keeps its own message.
    EXPECT_EQ(SystemFeltext(std::make_error_code(std::errc::permission_denied)), "åtkomst nekas");
    EXPECT_EQ(SystemFeltext(std::error_code(ENOENT, std::system_category())), "filen finns inte");
    const std::error_code annan = std::make_error_code(std::io_errc::stream);
    EXPECT_EQ(SystemFeltext(annan), annan.message());
}
