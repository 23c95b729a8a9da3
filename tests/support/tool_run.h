#pragma once
// Runs one of the program's command-line tools as a person would, bounded in time.
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace vardle::testing {

struct ToolRun {
    int exitCode = -1;  // -1 when the tool did not finish in time or did not start
    QByteArray out;
    QByteArray err;
    QJsonObject json;  // standard output read as one JSON object (empty when it is none)
};

ToolRun RunTool(const QString& program, const QStringList& arguments, int timeoutMs = 20000);

}  // namespace vardle::testing
