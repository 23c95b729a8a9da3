/*
 * Runs each club request on a worker thread that holds its own store connection, and sends
 * password work to a second pool of threads. handleOnWorker asks the service for a reply. When the
 * reply names password work, the request is queued on the hashers, urgent or ordinary, within a
 * cap on waiting jobs. The answer is put on the request, which is posted back to the workers for a
 * second pass. Each finished reply is queued to the runner's own thread.
 */
#include "server/request_runner.h"

namespace vardle::server {

namespace {

// Each worker thread's own connection: set by the start function and destroyed as that thread
// ends.
thread_local std::unique_ptr<ClubStore> workerStore;

ClubReply Busy() { return {503, "text/plain; charset=windows-1251", "no", nullptr}; }

}  // namespace

JobThreads::JobThreads(int threads, const std::function<void()>& start) {
    std::atomic<int> started{0};
    for (int i = 0; i < std::max(1, threads); ++i) {
        threads_.emplace_back([this, &start, &started] {
            start();
            started.fetch_add(1);
            started.notify_all();
            loop();
        });
    }
    // Holds the constructor until every thread has run start, so ready_ is settled and the
    // captured start and counter are still alive while the threads use them.
    for (int now = started.load(); now < int(threads_.size()); now = started.load()) started.wait(now);
}

JobThreads::~JobThreads() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void JobThreads::post(Job job, bool urgent) {
    {
        std::lock_guard lock(mutex_);
        (urgent ? urgent_ : ordinary_).push_back(std::move(job));
    }
    wake_.notify_one();
}

void JobThreads::loop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !urgent_.empty() || !ordinary_.empty(); });
            // When stopping, the threads keep draining the queues and leave only once both are
            // empty.
            if (urgent_.empty() && ordinary_.empty()) return;  // stopping, and nothing left
            std::deque<Job>& from = urgent_.empty() ? ordinary_ : urgent_;
            job = std::move(from.front());
            from.pop_front();
        }
        job();
    }
}

ClubRequestRunner::ClubRequestRunner(ClubService& service, const OpenStore& openStore, Setup setup, QObject* parent)
    : QObject(parent), service_(service), setup_(setup) {
    // Capturing openStore by reference works because the JobThreads constructor returns only after
    // every start has run.
    workers_ = std::make_unique<JobThreads>(setup_.workers, [this, &openStore] {
        workerStore = openStore();
        if (!workerStore) ready_ = false;
    });
    hashers_ = std::make_unique<JobThreads>(setup_.hashers, [] {});
}

// Each worker's connection closes on its own thread as the thread ends.
ClubRequestRunner::~ClubRequestRunner() {
    // Hashers must end first: each finished job calls run(), which posts onto workers_.
    hashers_.reset();
    workers_.reset();
}

ClubStore* ClubRequestRunner::StoreOfThisThread() { return workerStore.get(); }

void ClubRequestRunner::run(ClubRequest request, Done done) {
    workers_->post([this, request = std::move(request), done = std::move(done)]() mutable {
        handleOnWorker(std::move(request), std::move(done));
    });
}

void ClubRequestRunner::runOnWorker(std::function<void()> job) { workers_->post(std::move(job)); }

void ClubRequestRunner::handleOnWorker(ClubRequest request, Done done) {
    ClubReply reply = service_.handle(request);
    if (!request.passwordWorkNeeded) return deliver(std::move(reply), std::move(done));
    // The second pass had its answer and still asks: the account changed meanwhile.
    if (request.passwordAnswer) return deliver(Busy(), std::move(done));
    // Members signing in go before the hashes of new accounts.
    const bool urgent = request.passwordWorkNeeded->kind == PasswordWork::Kind::Verify;
    std::atomic<int>& waiting = urgent ? waitingVerifications_ : waitingHashes_;
    // fetch_add returns the count before this request. With mostWaitingHashes at 8, the ninth
    // waiting hash sees 8, undoes its add and gets a 503.
    if (waiting.fetch_add(1) >= (urgent ? setup_.mostWaitingVerifications : setup_.mostWaitingHashes)) {
        waiting.fetch_sub(1);
        return deliver(Busy(), std::move(done));
    }
    hashers_->post([this, request = std::move(request), done = std::move(done)]() mutable {
        doPasswordWork(std::move(request), std::move(done));
    }, urgent);
}

void ClubRequestRunner::doPasswordWork(ClubRequest request, Done done) {
    PasswordAnswer answer = service_.doPasswordWork(*request.passwordWorkNeeded);
    (answer.work.kind == PasswordWork::Kind::Verify ? waitingVerifications_ : waitingHashes_).fetch_sub(1);
    request.passwordWorkNeeded.reset();
    request.passwordAnswer = std::move(answer);
    run(std::move(request), std::move(done));
}

void ClubRequestRunner::deliver(ClubReply reply, Done done) {
    // The queued call runs done on the runner's thread, whichever thread produced the reply.
    QMetaObject::invokeMethod(this, [reply = std::move(reply), done = std::move(done)]() mutable {
        done(std::move(reply));
    }, Qt::QueuedConnection);
}

}  // namespace vardle::server
