/*
 * Routes club messages either to a sink a test or tool has installed or to Qt dialogs.
 * ShowClubMessage turns LF CR into LF, then tries the sink first, so while a sink is set no box
 * ever opens.
 */
#include "records/club_messages.h"

#include <QApplication>
#include <QMessageBox>

#include "render/attention.h"
#include "records/settings.h"

namespace vardle {
namespace {

ClubMessageSink& Sink() {
    // Empty until SetClubMessageSink gives it a target, and it lives for the whole run.
    static ClubMessageSink sink;
    return sink;
}

QWidget* DialogParent(QWidget* parent) { return parent ? parent : QApplication::activeWindow(); }

}  // namespace

void SetClubMessageSink(ClubMessageSink sink) { Sink() = std::move(sink); }

QString DisplayText(const QString& languageText) {
    QString text = languageText;
    // Only the LF CR pair is changed; for example "a\n\rb" gives "a\nb", while a CR LF pair or a
    // lone CR stays as it is.
    text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    return text;
}

void ShowClubMessage(ClubMessage kind, const QString& text, QWidget* parent) {
    const QString shown = DisplayText(text);
    if (Sink()) {
        Sink()(kind, shown);
        return;
    }
    // Without a widget application (a command-line tool) there is nobody to show it to.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    switch (kind) {
    case ClubMessage::Error: QMessageBox::critical(DialogParent(parent), QStringLiteral("Vardle"), shown); break;
    case ClubMessage::Information:
        QMessageBox::information(DialogParent(parent), QStringLiteral("Vardle"), shown);
        break;
    case ClubMessage::Attention: ShowAttention(DialogParent(parent), shown); break;
    }
}

}  // namespace vardle
