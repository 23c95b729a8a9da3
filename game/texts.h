#pragma once
// Texts the rules put on buttons and in say bubbles: language table rows, plus two fixed words
// that the table does not hold.
namespace vardle {

enum Text : int {
    TextNone = 0,
    TextOK = -1,  // "OK"
    TextOk = -2,  // "Ok"
    TextExitToMenu = 21,
    TextNextGame = 410,
    TextToBegin = 413,
    TextPass = 416,
    TextChangeTrump = 497,
    TextSupplementBank = 498,
    TextDriftOfCards = 499,
    TextToCommunicateCards = 500,
    TextCommunicateCards = 501,
    TextIsReady = 502,
    TextTakeFromPack = 503,
    TextIVardle = 509,
    TextIAmuse = 510,
    TextPlayAll = 511,
    TextInFive = 512,
    TextImSad = 513,
    TextAmuseInDark = 514,
    TextIHelp = 515,
    TextGame = 516,
    TextMayAmuseWithOne = 517,
    TextLeaveOutThree = 518,
    TextCannotLeaveSadCard = 519,
    TextPutBiggestTrump = 520,
    TextReallyNoExchange = 524,
    TextReallyHelp = 525,
    TextReallyAmuse = 526,
    TextReallyVardle = 527,
};

}  // namespace vardle
