// The main window's part of the club chat, the news and the world statistics: the popup item
// "Chat", the sirens of the menu and the polls that raise them, the start-up notice.
#include <QAction>

#include "club/chat_dialog.h"
#include "club/chat_news.h"
#include "club/club_http.h"
#include "club/club_requests.h"
#include "club/club_session.h"
#include "club/world_statistics.h"
#include "platform/window_services.h"
#include "records/settings.h"
#include "table/form1.h"
#include "table/main_menu.h"

namespace vardle {

namespace {
// Builds on first use the club news record and the watch that polls for chat and news. The watch's
// signals drive ChatNewsTick, ReadNews and ReadChat. The reads answer asynchronously: each answer
// sets a pending flag on the shared news, and ShowPendingOnMenu then draws the menu's shelf or
// stores the flags in the menu's states. Opening the chat runs under Busy, which also holds LAN
// messages until the dialog returns, and chatOpen_ keeps a second chat from opening on top of it.
constexpr int ChatItemRow = 178;
}

club::ClubNews& TForm1::ChatNews() {
    // Made once and then shared, so the watch, the read answers and the dialogs all see the same
    // pending flags and options.
    if (!chatNews_) chatNews_ = std::make_shared<club::ClubNews>();
    return *chatNews_;
}

void TForm1::CreateChatItem() {
    chatAction_ = new QAction(UiText(ChatItemRow), this);
    chatAction_->setObjectName(QStringLiteral("MChat"));
    // The item keeps its language-table row as data alongside the caption taken from that row.
    chatAction_->setData(ChatItemRow);
    chatAction_->setEnabled(false);  // until the intro ends
    popupActions_.push_back(chatAction_);
    connect(chatAction_, &QAction::triggered, this, &TForm1::OpenClubChat);
}

club::ChatNewsWatch& TForm1::ChatWatch() {
    if (!chatWatch_) {
        club::ClubNews& news = ChatNews();
        // The chat options are loaded before the watch is built on this record, so its first tick
        // already uses them.
        news.LoadChatOptions();
        chatWatch_ = new club::ChatNewsWatch(news, this);
        connect(chatWatch_, &club::ChatNewsWatch::ticked, this, &TForm1::ChatNewsTick);
        connect(chatWatch_, &club::ChatNewsWatch::newsDue, this, &TForm1::ReadNews);
        connect(chatWatch_, &club::ChatNewsWatch::chatDue, this, &TForm1::ReadChat);
    }
    return *chatWatch_;
}

void TForm1::StartChatNews() {
    ChatWatch().Start();
    ShowStartupNotice();
}

void TForm1::ChatNewsTick() {
    // A tick that falls inside a modal step waits for the next one.
    if (busy_) return;
    ChatWatch().Tick(menuShown_);
}

void TForm1::ShowStartupNotice() {
    const club::StartupNotice& notice = club_->session.addresses.notice;
    if (!notice.show) return;
    QStringList lines{notice.text1, notice.text2, notice.address};
    // Empty parts are dropped so no blank lines appear; with an empty text2, the message has two
    // lines.
    lines.removeAll(QString());
    Services().ShowMessage(MessageKind::Attention, lines.join(QLatin1Char('\n')), this);
}

void TForm1::ShowPendingOnMenu() {
    const club::ClubNews& news = ChatNews();
    // When the menu is hidden, the flags wait in its states until it is drawn.
    if (menuShown_) mainMenu_->DrawNewsShelf(news.newsPending, news.chatPending);
    else {
        mainMenu_->States().newsPending = news.newsPending;
        mainMenu_->States().chatPending = news.chatPending;
    }
}

// The news and the chat are asked without waiting: the ticks come while a game is played.
void TForm1::ReadNews() {
    club_->http.GetThen(club_->session.addresses.news, club::ShortReadTimeoutMs, this,
                        [this](std::optional<QByteArray> page) {
                            club::ClubNews& news = ChatNews();
                            news.newsPending = news.TakeNewsAnswer(page);
                            ShowPendingOnMenu();
                        });
}

void TForm1::ReadChat() {
    club::RequestsFor(club_->session, club_->http)
        .ReadRecordTableThen(club::ChatTable, this,
                             [this](std::optional<club::RecordRows> rows) { ChatRead(ChatNews().TakeChatRead(rows)); });
}

void TForm1::ChatRead(bool pending) {
    club::ClubNews& news = ChatNews();
    news.chatPending = pending;
    ShowPendingOnMenu();
    if (!news.chatPending) return;
    Services().PlayWave(Wave::Changed, false);
    // The chat opens by itself only during a table, never over the menu, and only when it is not
    // already open.
    if (news.options.openOnNew && TableShown() && !menuShown_ && !chatOpen_) OpenClubChat();
}

void TForm1::OpenClubChat() {
    if (chatOpen_) return;
    chatOpen_ = true;
    {
        Busy busy(*this);
        club::OpenChat(this, club_->session, club_->http, ChatNews());
    }
    chatOpen_ = false;
    ShowPendingOnMenu();
}

void TForm1::OpenClubNews() {
    club::OpenNews(club_->session, ChatNews());
    ShowPendingOnMenu();
}

void TForm1::OpenWorldStatistics() {
    // A request made during a modal step is dropped, not queued.
    if (busy_) return;
    Busy busy(*this);
    club::OpenWorldStatistics(this, club_->session, club_->http);
}

}  // namespace vardle
