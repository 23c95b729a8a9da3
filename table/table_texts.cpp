#include "table/table_texts.h"

#include "game/state.h"
#include "records/settings.h"

namespace vardle {
namespace {
constexpr int BankExceededRow = 505;
constexpr int BankDividedRow = 507;
constexpr int LastGameRow = 508;
constexpr int ClosedTrumpOnlyRow = 529;
const QString LineBreak = QStringLiteral("\n\r");
}  // namespace

QString CaptionText(Text text) {
    switch (text) {
    case TextNone: return {};
    case TextOK: return QStringLiteral("OK");
    case TextOk: return QStringLiteral("Ok");
    default: return UiText(text);
    }
}

QString NoticeText(Notice notice) {
    switch (notice) {
    case Notice::BankLimit:
        return UiText(BankExceededRow) + QString::number(BankLimit) + QStringLiteral("$ !") + LineBreak +
               UiText(BankDividedRow);
    case Notice::LastDeal: return UiText(LastGameRow) + LineBreak + UiText(BankDividedRow);
    case Notice::OpenTrumpOnLan: return UiText(ClosedTrumpOnlyRow);
    case Notice::PutBiggestTrump: return UiText(TextPutBiggestTrump);
    case Notice::MayAmuseWithOne: return UiText(TextMayAmuseWithOne);
    case Notice::LeaveOutThree: return UiText(TextLeaveOutThree);
    case Notice::CannotLeaveSadCard: return UiText(TextCannotLeaveSadCard);
    }
    return {};
}

QString QuestionText(Question question) {
    switch (question) {
    case Question::Vardle: return UiText(TextReallyVardle);
    case Question::Amuse: return UiText(TextReallyAmuse);
    case Question::Help: return UiText(TextReallyHelp);
    case Question::NoExchange: return UiText(TextReallyNoExchange);
    }
    return {};
}


}  // namespace vardle
