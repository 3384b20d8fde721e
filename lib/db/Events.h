// Listens for the events that a database posts, and delivers them on the thread that made it.
#pragma once

#include "lib/db/Connection.h"

#include <QStringList>

namespace db {

class Events : public QObject {
public:
    Events(Connection& connection, QStringList names);
    ~Events() override;

    /// Starts listening; what was posted before is not delivered.
    void listen();
    /// Stops listening. Safe inside an alert; a disconnect does it too.
    void stop();
    bool isListening() const;

    /// Holds alerts back; resume() delivers those that came meanwhile. Pauses nest.
    void pause();
    void resume();

    /// The event's name and how often it was posted. Comes from the event loop, so the hook must not throw.
    Signal<const QString&, int> onAlert;
    /// The server has let go of the events, as it does when the connection dies, and listening has stopped. Nothing
    /// has reported the loss yet: a statement on the connection would. From the event loop too, so it must not throw.
    Signal<> onLost;

private:
    struct Mailbox;

    void request();
    void collect();
    void deliver();
    void lose();

    std::shared_ptr<Attachment> attachment_;
    QStringList names_;
    std::vector<quint32> counts_; // as the server last told them
    std::vector<int> undelivered_;
    std::unique_ptr<Mailbox> mailbox_;
    int pauses_ = 0;
    bool collectAfterWait_ = false;
};

} // namespace db
