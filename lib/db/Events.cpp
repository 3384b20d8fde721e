#include "lib/db/Events.h"

#include "lib/db/detail/Attachment.h"
#include "lib/db/detail/Interfaces.h"

#include <QScopedValueRollback>
#include <QtEndian>
#include <condition_variable>
#include <map>
#include <mutex>

namespace db {

/// Where the client library's thread leaves the server's answers. That thread may call after the listener has gone, so
/// it is given a ticket to look up instead of a pointer.
struct Events::Mailbox {
    /// What the library calls with an answer. The thread that notices a dead server calls every request still asked
    /// for, even one whose cancel has just failed on the dead link; the library's own callback for a handle call is
    /// gone by then. So these are this layer's, and never destroyed: one each time a listener starts.
    class Callback : public Firebird::IEventCallbackImpl<Callback, Firebird::CheckStatusWrapper> {
    public:
        explicit Callback(quintptr ticket) : ticket_(ticket) {}
        void addRef() override {}
        int release() override { return 1; }
        void eventCallbackFunction(unsigned size, const unsigned char* bytes) override {
            receive(ticket_, size, bytes);
        }

    private:
        const quintptr ticket_;
    };

    explicit Mailbox(Events& listener) : listener(listener) {
        const std::lock_guard lock(registry().mutex);
        ticket = ++registry().lastTicket;
        registry().open[ticket] = this;
        callback = registry().callbacks.emplace_back(std::make_unique<Callback>(ticket)).get();
    }

    ~Mailbox() {
        bool answeredMeanwhile = false;
        {
            const std::lock_guard lock(registry().mutex);
            registry().open.erase(ticket);
            answeredMeanwhile = answer.has_value();
        }
        // A request that cannot be cancelled or let go of, on a lost link, the library lets go of at the detach.
        if (!listener.attachment_->isUsable())
            return;
        if (waiting && !answeredMeanwhile) {
            InterfaceStatus status;
            waiting->cancel(&status); // which lets go of it too
        } else if (waiting) {
            letGo(waiting);
        }
        letGo(answered);
    }

    /// Lets go of a request that the server has answered. The library cancels it on the server first, and tells its
    /// callback so at once, on this thread, with an empty answer: that one is not the news of a lost connection.
    static void letGo(Firebird::IEvents*& request) {
        if (!request)
            return;
        const QScopedValueRollback marked(lettingGo, true);
        std::exchange(request, nullptr)->release();
    }

    /// Before a connection's next request. The library gives the place of an answered request to the next one that is
    /// asked for on the same connection, by any listener, and letting go of the old object after that would cancel the
    /// new request.
    static void letGoOfAnswered(const Attachment& attachment) {
        std::vector<Firebird::IEvents*> answered;
        {
            const std::lock_guard lock(registry().mutex);
            for (const auto& [ticket, mailbox] : registry().open) {
                if (mailbox->listener.attachment_.get() != &attachment)
                    continue;
                if (mailbox->answered)
                    answered.push_back(std::exchange(mailbox->answered, nullptr));
                if (mailbox->answer && mailbox->waiting)
                    answered.push_back(std::exchange(mailbox->waiting, nullptr));
            }
        }
        for (Firebird::IEvents*& request : answered)
            letGo(request);
    }

    static void receive(quintptr ticket, unsigned size, const unsigned char* bytes) {
        if (lettingGo)
            return;
        const std::lock_guard lock(registry().mutex);
        const auto found = registry().open.find(ticket);
        if (found == registry().open.end())
            return;
        Events* listener = &found->second->listener;
        found->second->answer = QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size));
        registry().arrived.notify_all();
        QMetaObject::invokeMethod(
            listener, [listener] { listener->collect(); }, Qt::QueuedConnection);
    }

    std::optional<QByteArray> take(std::chrono::seconds patience) {
        std::unique_lock lock(registry().mutex);
        registry().arrived.wait_for(lock, patience, [this] { return answer.has_value(); });
        auto taken = std::exchange(answer, std::nullopt);
        if (taken)
            answered = std::exchange(waiting, nullptr);
        return taken;
    }

    struct Registry {
        std::mutex mutex;
        std::condition_variable arrived;
        std::map<quintptr, Mailbox*> open;
        quintptr lastTicket = 0;
        std::vector<std::unique_ptr<Callback>> callbacks;
    };
    /// Never destroyed, as the library's threads outlive main().
    static Registry& registry() {
        static auto* registry = new Registry;
        return *registry;
    }

    Events& listener;
    quintptr ticket = 0;
    Callback* callback = nullptr;
    Firebird::IEvents* waiting = nullptr; ///< the request that the server has not answered yet
    /// The request whose answer has been taken. Each request is an object of its own, which holds memory until it is
    /// let go of: about 200 bytes an alert, all day long.
    Firebird::IEvents* answered = nullptr;
    std::optional<QByteArray> answer;
    /// This thread is letting go of answered requests.
    static thread_local bool lettingGo;
};

thread_local bool Events::Mailbox::lettingGo = false;

namespace {

/// An event block is a version, and then the length, the name and the count of each event.
std::vector<quint32> countsOf(QByteArrayView block) {
    std::vector<quint32> counts;
    for (qsizetype at = 1; at < block.size() && at + uchar(block[at]) + 5 <= block.size(); at += uchar(block[at]) + 5)
        counts.push_back(qFromLittleEndian<quint32>(block.data() + at + 1 + uchar(block[at])));
    return counts;
}

} // namespace

Events::Events(Connection& connection, QStringList names)
    : attachment_(connection.attachment_), names_(std::move(names)), undelivered_(names_.size()) {
    attachment_->beforeDetach.connect(this, [this] { stop(); });
    attachment_->afterWait.connect(this, [this] {
        if (std::exchange(collectAfterWait_, false))
            QMetaObject::invokeMethod(
                this, [this] { collect(); }, Qt::QueuedConnection);
    });
}

Events::~Events() = default;

void Events::listen() {
    if (isListening() || names_.isEmpty())
        return;
    mailbox_ = std::make_unique<Mailbox>(*this);
    auto failed = qScopeGuard([this] { stop(); });
    // The first request is answered at once with the counts so far; only what is posted after that answer is news.
    counts_.assign(names_.size(), 0);
    request();
    guardClientSockets();
    counts_ = countsOf(mailbox_->take(std::chrono::seconds(20)).value_or(QByteArray()));
    if (qsizetype(counts_.size()) != names_.size())
        throw serverError(code::Unreachable, "The server's events do not arrive.");
    request();
    failed.dismiss();
}

void Events::request() {
    QByteArray block(1, 1);
    for (qsizetype event = 0; event < names_.size(); ++event) {
        const QByteArray name = toStoredText(names_[event]);
        const quint32 count = qToLittleEndian(counts_[event]);
        block.append(char(name.size())).append(name).append(reinterpret_cast<const char*>(&count), sizeof count);
    }
    Mailbox::letGoOfAnswered(*attachment_);
    InterfaceStatus status;
    Firebird::IEvents* request = attachment_->object()->queEvents(&status, mailbox_->callback, unsigned(block.size()),
                                                                  reinterpret_cast<const unsigned char*>(block.data()));
    if (status.failed())
        attachment_->fail(status.errors());
    mailbox_->waiting = request;
}

void Events::collect() {
    // The answer would wait behind the call that is under way, and the windows with it.
    if (attachment_->isWaiting())
        return void(collectAfterWait_ = true);
    const auto answer = mailbox_ ? mailbox_->take({}) : std::nullopt;
    if (!answer)
        return;
    // An empty answer means that the connection has gone, which the next statement will report.
    const auto counts = countsOf(*answer);
    if (counts.size() != counts_.size())
        return lose();
    for (size_t event = 0; event < counts.size(); ++event)
        undelivered_[event] += int(counts[event] - counts_[event]);
    counts_ = counts;
    try {
        request();
    } catch (const Error&) {
        return lose();
    }
    deliver();
}

void Events::deliver() {
    const QPointer alive(this);
    for (qsizetype event = 0; alive && pauses_ == 0 && event < names_.size(); ++event)
        if (const int count = std::exchange(undelivered_[event], 0); count > 0)
            onAlert(QString(names_[event]), count);
}

void Events::lose() {
    stop();
    onLost();
}

void Events::stop() {
    mailbox_.reset();
    std::ranges::fill(undelivered_, 0);
}

bool Events::isListening() const {
    return mailbox_ != nullptr;
}

void Events::pause() {
    ++pauses_;
}

void Events::resume() {
    if (pauses_ > 0 && --pauses_ == 0)
        QMetaObject::invokeMethod(
            this, [this] { deliver(); }, Qt::QueuedConnection);
}

} // namespace db
