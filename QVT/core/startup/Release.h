// Which databases this program works on, and as whom the server lets a login in.
#pragma once

#include "lib/db/Connection.h"

#include <QStringList>

/// The schema version that this program is made for, which is its release: that of the newest step in
/// database/upgrades, as the build finds it. database/install writes it, and database/upgrade brings a database of an
/// earlier release to it.
constexpr int SchemaVersion = QVT_SCHEMA_VERSION;

/// Names this program to the server as its path and its release, by which the database refuses a program of another
/// release at login.
void nameThisProgram();

/// A connection that the program will not go on with, with the words that say why and what to do.
class Refused : public db::Error {
public:
    Refused(QString caption, QStringList lines, long code = 0)
        : db::Error(lines.join(' '), code), caption(std::move(caption)), lines(std::move(lines)) {}

    QString caption;
    QStringList lines;
};

/// Throws Refused, naming both versions and what to run, unless the connected database is of SchemaVersion.
void requireSchemaVersion(db::Connection& connection);

/// Connects, and where the server lets the login in only as MANAGER (its password is one that an administrator gave
/// it, or has expired past its grace logins), connects as MANAGER. refusedRole then holds the role that was asked for,
/// and is empty otherwise. Throws Refused with the server's reason when MANAGER is refused too.
void connectAsAllowed(db::Connection& connection, QString& refusedRole);
