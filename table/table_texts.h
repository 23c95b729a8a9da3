#pragma once
// The words the table shows for the rules' captions, notices and questions, in the current language.
#include <QString>

#include "extras/language.h"
#include "game/view.h"

namespace vardle {

QString CaptionText(Text text);
QString NoticeText(Notice notice);
QString QuestionText(Question question);

}  // namespace vardle
