#pragma once
// The words the table shows for the rules' captions, notices and questions, in the current language.
#include <QString>

#include "game/view.h"

namespace vardle {

QString CaptionText(Text text);
QString NoticeText(Notice notice);
QString QuestionText(Question question);
// Language texts break lines with LF CR; dialogs want a plain line feed.
QString DisplayText(QString text);

}  // namespace vardle
