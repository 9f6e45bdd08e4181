// Independent pieces of a calculation on all cores, with the progress
// reported in the order one after the other would report it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

namespace skenbrus {

class Arbetslag {
public:
    // enheter: the progress steps of the whole work; rapportera receives
    // each (by its number) on the calling thread, in number order, once it
    // and every step before it are done.
    Arbetslag(int enheter, std::function<void(int)> rapportera);

    // The workers there are to be had: one per core.
    static int Tradar();

    // Runs uppgift(arbetare, i) for the tasks i = 0..antal-1 on up to
    // tradar workers, Tradar() when 0 (arbetare = 0, 1, ...: each worker runs
    // its tasks one after the other). A task starts once redo(i, klara) holds, asked under
    // the lock whenever a task ends, klara[j] telling whether task j has
    // ended; the ready tasks start in index order. Returns when every task
    // has ended. A task's exception stops nothing else: it is kept for Fel.
    // An exception of rapportera stops the tasks not yet started and is
    // rethrown once the running ones have ended.
    void Kor(int antal, const std::function<bool(int, const std::vector<char>&)>& redo,
             const std::function<void(int, int)>& uppgift, int tradar = 0);

    // From a task: progress step enhet is done.
    void Klar(int enhet);

    // The steps reported so far (all of them once Kor returns, unless a task
    // failed before its steps).
    std::size_t Rapporterade() const { return rapporterade_; }
    // The exception of the lowest task that threw, or none.
    std::exception_ptr Fel() const;

private:
    std::function<void(int)> rapportera_;
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<char> klaraEnheter_;
    std::size_t rapporterade_ = 0;
    std::vector<std::exception_ptr> fel_;
};

}  // namespace skenbrus
