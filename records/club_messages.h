#pragma once
// How the club's messages reach the player: error and information boxes and the Attention
// notice. Tests and tools put a sink of their own in place of the dialogs.
#include <QString>

#include <functional>

class QWidget;

namespace vardle {

enum class ClubMessage {
    Error,        // a modal error box
    Information,  // a modal information box
    Attention,    // the program's Attention notice
};

using ClubMessageSink = std::function<void(ClubMessage kind, const QString& text)>;

// Replaces the dialogs by `sink`; an empty sink brings the dialogs back.
void SetClubMessageSink(ClubMessageSink sink);

// Shows `text` as `kind`, modally, over `parent`.
void ShowClubMessage(ClubMessage kind, const QString& text, QWidget* parent = nullptr);

// Language texts break lines with LF CR; a dialog wants a plain LF.
QString DisplayText(const QString& languageText);

}  // namespace vardle
