#pragma once
// Runs the club's scripts off the event loop. Requests go to worker threads, each with its own
// database connection opened when the runner starts; password hashes and verifications go to a
// second, smaller set of threads, so a flood of them keeps to its cores while every other request
// still finds a worker. A request that needs a password's work runs twice: the first pass names the
// work, the second has its answer. Answers come back on the thread that owns the runner (the event
// loop's).
#include <QObject>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "server/club.h"

namespace vardle::server {

// Threads that take jobs from one queue; urgent jobs go before the others.
class JobThreads {
public:
    using Job = std::function<void()>;
    // Each thread runs `start` first; the constructor returns once every thread has.
    JobThreads(int threads, const std::function<void()>& start);
    ~JobThreads();  // finishes every job queued, then joins
    void post(Job job, bool urgent = false);

private:
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> urgent_, ordinary_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

class ClubRequestRunner : public QObject {
    Q_OBJECT
public:
    struct Setup {
        int workers = 4;
        int hashers = 1;
        // More than this waiting: the request is refused at once (503). Members signing in have room
        // of their own, so a flood of new accounts never keeps them out.
        int mostWaitingVerifications = 64;
        int mostWaitingHashes = 8;
    };
    using OpenStore = std::function<std::unique_ptr<ClubStore>()>;
    ClubRequestRunner(ClubService& service, const OpenStore& openStore, Setup setup, QObject* parent = nullptr);
    ~ClubRequestRunner() override;

    // False when a worker could not open its database connection.
    bool ready() const { return ready_; }

    // The calling worker's own database connection (nullptr on any other thread).
    static ClubStore* StoreOfThisThread();

    using Done = std::function<void(ClubReply)>;
    void run(ClubRequest request, Done done);
    // Work of the server's own (a clean-up) on a worker, off the event loop.
    void runOnWorker(std::function<void()> job);

private:
    void handleOnWorker(ClubRequest request, Done done);
    void doPasswordWork(ClubRequest request, Done done);
    void deliver(ClubReply reply, Done done);

    ClubService& service_;
    Setup setup_;
    std::atomic<bool> ready_{true};
    std::atomic<int> waitingVerifications_{0};
    std::atomic<int> waitingHashes_{0};
    // Hashers go first when the runner ends: a hash's answer queues a second pass on the workers.
    std::unique_ptr<JobThreads> workers_;
    std::unique_ptr<JobThreads> hashers_;
};

}  // namespace vardle::server
