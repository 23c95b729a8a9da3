#pragma once
// What every part of the bench speaks to the server with: the target, callers with loopback addresses
// of their own, the request bytes, and plain sockets for the clients that are meant to misbehave.
#include <QByteArray>
#include <QHostAddress>

namespace vardle::bench {

struct Target {
    QHostAddress host;  // an IPv4 loopback address
    quint16 port = 0;
};

// Callers of one kind share the second byte of their addresses (127.GROUP.x.y), so the server sees
// each caller as its own address and the kinds never share one.
enum class CallerGroup { Players = 10, Flood = 11, Idle = 12, Guessers = 13, Pipeliners = 14, Newcomers = 15 };
QHostAddress CallerAddress(CallerGroup group, int index);

constexpr int ConnectTimeoutMs = 10000;

// A script request that closes its connection once answered.
QByteArray PostBytes(const Target& target, const QByteArray& path, const QByteArray& body);
QByteArray GetBytes(const Target& target, const QByteArray& path);

// True once `data` holds a whole HTTP answer (headers and Content-Length bytes of body).
bool WholeAnswer(const QByteArray& data, int* status, QByteArray* payload);

struct Answer {
    int status = 0;  // 0: no whole answer
    QByteArray body;
};
// One request (PostBytes or GetBytes) on its own connection from `from`, waited for up to a minute.
Answer Ask(const Target& target, const QHostAddress& from, const QByteArray& request);

// One account-script request from `from`, waited for (used while setting up); empty on failure.
QByteArray Exchange(const Target& target, const QHostAddress& from, const QByteArray& body);

QByteArray RegistrationBody(const QByteArray& nick, const QByteArray& password);
QByteArray LoginBody(const QByteArray& nick, const QByteArray& password);

// A non-blocking TCP socket from `from` connected to the target within the time-out; -1 when not.
int ConnectPlain(const QHostAddress& from, const Target& target, int timeoutMs);

// Writes all of `bytes` to a non-blocking socket within the time-out.
bool WriteAll(int fd, const QByteArray& bytes, int timeoutMs);

// Takes the open-file limit up to what the system allows; returns the limit now in force.
long RaiseOpenFileLimit();

// A line of /proc/PID/status in KiB (VmRSS, VmHWM); -1 when unreadable.
long ProcessStatusKiB(long pid, const char* field);

}  // namespace vardle::bench
