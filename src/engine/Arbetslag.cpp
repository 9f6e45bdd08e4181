/*
 * Hands out numbered tasks to worker threads under the one mutex m_, while the thread that called
 * Kor passes finished progress steps on in number order. Workers pick a task under the lock, run
 * it unlocked and wake everyone when it ends; tasks mark their steps through Klar, which wakes the
 * reporting loop. Kor resets the exceptions but not the progress steps, so the steps count over
 * the life of the object.
 */
#include "engine/Arbetslag.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace skenbrus {

Arbetslag::Arbetslag(int enheter, std::function<void(int)> rapportera)
    : rapportera_(std::move(rapportera)), klaraEnheter_(static_cast<std::size_t>(std::max(0, enheter)), 0) {}

int Arbetslag::Tradar() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

// Takes m_ itself, so it may be called from a task, which runs unlocked, but not from redo, which
// is asked with the lock held.
void Arbetslag::Klar(int enhet) {
    {
        std::lock_guard las(m_);
        if (enhet >= 0 && static_cast<std::size_t>(enhet) < klaraEnheter_.size())
            klaraEnheter_[static_cast<std::size_t>(enhet)] = 1;
    }
    cv_.notify_all();
}

// Reads fel_ without the lock, so call it after Kor has joined its workers.
std::exception_ptr Arbetslag::Fel() const {
    for (const std::exception_ptr& f : fel_)
        if (f) return f;
    return nullptr;
}

void Arbetslag::Kor(int antal, const std::function<bool(int, const std::vector<char>&)>& redo,
                    const std::function<void(int, int)>& uppgift, int tradar) {
    const auto n = static_cast<std::size_t>(std::max(0, antal));
    std::vector<char> startade(n, 0), klara(n, 0);
    fel_.assign(n, nullptr);
    std::size_t avslutade = 0, igang = 0;
    bool stopp = false;

    // Under the lock: the first ready task not yet started, or n. A task that
    // is never ready while nothing runs is started all the same, so that the
    // work always ends.
    auto nasta = [&] {
        std::size_t forsta = n;
        for (std::size_t i = 0; i < n; ++i) {
            if (startade[i]) continue;
            if (redo(static_cast<int>(i), klara)) return i;
            if (forsta == n) forsta = i;
        }
        return igang == 0 ? forsta : n;
    };
    auto arbeta = [&](int nr) {
        std::unique_lock las(m_);
        while (true) {
            std::size_t i = n;
            // The task is chosen inside the wait condition and marked as started before the lock
            // is released, so no two workers get the same one.
            cv_.wait(las, [&] {
                if (stopp || avslutade == n) return true;
                i = nasta();
                return i < n;
            });
            if (i >= n) return;  // stopped, or every task has ended
            startade[i] = 1;
            ++igang;
            las.unlock();
            try {
                uppgift(nr, static_cast<int>(i));
            } catch (...) {
                // Written without the lock: each task has its own slot, and fel_ is sized before
                // the threads start.
                fel_[i] = std::current_exception();
            }
            las.lock();
            klara[i] = 1;
            --igang;
            ++avslutade;
            cv_.notify_all();
        }
    };

    const int antalTradar = std::clamp(tradar > 0 ? tradar : Tradar(), 1, std::max(1, antal));
    std::vector<std::thread> arbetare;
    arbetare.reserve(static_cast<std::size_t>(antalTradar));
    try {
        for (int i = 0; i < antalTradar; ++i) arbetare.emplace_back(arbeta, i);
    } catch (...) {
        // No thread to be had: what was started finishes the work.
    }
    if (arbetare.empty()) arbeta(0);

    // The calling thread reports the steps in order.
    std::exception_ptr rapportFel;
    try {
        std::unique_lock las(m_);
        while (true) {
            cv_.wait(las, [&] {
                return avslutade == n ||
                       (rapporterade_ < klaraEnheter_.size() && klaraEnheter_[rapporterade_]);
            });
            // Also runs after the last task has ended, so its steps are reported before the loop
            // breaks. A step never marked holds back those after it.
            while (rapporterade_ < klaraEnheter_.size() && klaraEnheter_[rapporterade_]) {
                const int enhet = static_cast<int>(rapporterade_++);
                if (rapportera_) {
                    las.unlock();
                    rapportera_(enhet);
                    las.lock();
                }
            }
            if (avslutade == n) break;
        }
    } catch (...) {
        rapportFel = std::current_exception();
        std::lock_guard las(m_);
        stopp = true;
    }
    // Wakes idle workers so that they see stopp. Joining comes before the rethrow because the
    // workers use this function's local variables.
    cv_.notify_all();
    for (std::thread& t : arbetare) t.join();
    if (rapportFel) std::rethrow_exception(rapportFel);
}

}  // namespace skenbrus
