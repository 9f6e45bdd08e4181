// The runner of a calculation's independent pieces: progress in order
// whatever order the pieces end in, a piece waits for what it needs, and an
// error of a piece or of the progress report loses nothing and hangs nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Arbetslag.h"

using namespace skenbrus;

namespace {

const auto AllaRedo = [](int, const std::vector<char>&) { return true; };

}  // namespace

// The first task ends last; its steps still come first, and every step once.
TEST(Arbetslag, StepsAreReportedInOrderWhateverOrderTheTasksEndIn) {
    std::vector<int> rapporterade;
    Arbetslag lag(6, [&](int e) { rapporterade.push_back(e); });
    lag.Kor(3, AllaRedo, [&](int, int i) {
        if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(30));
        lag.Klar(2 * i);
        lag.Klar(2 * i + 1);
    });
    EXPECT_EQ(rapporterade, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(lag.Rapporterade(), 6u);
    EXPECT_FALSE(lag.Fel());
}

// Task 0 needs task 2: it starts only after task 2 has ended. A task that is
// never ready starts all the same once nothing else runs.
TEST(Arbetslag, ATaskWaitsForWhatItNeeds) {
    std::mutex m;
    std::vector<int> ordning;
    Arbetslag lag(0, nullptr);
    lag.Kor(
        4,
        [](int i, const std::vector<char>& klara) {
            if (i == 0) return klara[2] != 0;
            if (i == 3) return false;
            return true;
        },
        [&](int, int i) {
            std::lock_guard las(m);
            ordning.push_back(i);
        });
    ASSERT_EQ(ordning.size(), 4u);
    const auto plats = [&](int i) { return std::find(ordning.begin(), ordning.end(), i) - ordning.begin(); };
    EXPECT_LT(plats(2), plats(0));
    EXPECT_EQ(ordning.back(), 3);
}

// A task that throws: the others run, the exception of the lowest task is
// kept; the steps of the tasks before it are reported.
TEST(Arbetslag, AFailingTaskStopsNothingAndIsKept) {
    std::atomic<int> korda{0};
    std::vector<int> rapporterade;
    Arbetslag lag(4, [&](int e) { rapporterade.push_back(e); });
    lag.Kor(4, AllaRedo, [&](int, int i) {
        ++korda;
        if (i == 1 || i == 3) throw std::runtime_error("uppgift " + std::to_string(i));
        lag.Klar(i);
    });
    EXPECT_EQ(korda, 4);
    ASSERT_TRUE(lag.Fel());
    try {
        std::rethrow_exception(lag.Fel());
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "uppgift 1");
    }
    EXPECT_EQ(rapporterade, std::vector<int>{0});
}

// The progress report throws (a window gone, say): the tasks not yet started
// are not started, and the exception reaches the caller once the running ones
// have ended.
TEST(Arbetslag, AFailingReportStopsTheRestAndIsRethrown) {
    // More tasks than the workers can have started before the throw, on any
    // number of cores.
    const int n = 4 * Arbetslag::Tradar() + 2;
    std::atomic<int> korda{0};
    std::atomic<bool> kastat{false};
    Arbetslag lag(n, [&](int) {
        kastat = true;
        throw std::runtime_error("rapport");
    });
    EXPECT_THROW(lag.Kor(n, AllaRedo,
                         [&](int, int i) {
                             ++korda;
                             lag.Klar(i);
                             // Each task outlasts the report's throw by far.
                             for (int v = 0; v < 500 && !kastat; ++v)
                                 std::this_thread::sleep_for(std::chrono::milliseconds(1));
                             std::this_thread::sleep_for(std::chrono::milliseconds(20));
                         }),
                 std::runtime_error);
    EXPECT_LT(korda, n);
}
