#include "club/chat_dialog.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "club/account_fields.h"
#include "club/chat_news.h"
#include "club/club_pictures.h"
#include "club/club_session.h"
#include "club/passport_dialog.h"
#include "platform/window_services.h"
#include "records/settings.h"
#include "records/windows/club_widgets.h"
#include "render/cards_button.h"

namespace vardle::club {

namespace {
enum : int { RowChatPaused = 155, RowUnableToSend = 157, RowSend = 158, RowClose = 159, RowPassport = 163, RowChatTitle = 179,
             RowLastAtBottom = 180, RowOpenOnNew = 181, RowRefresh = 254 };
constexpr int BandsWidth = 620;

ChatBand BandOf(const TQelRecord& row, int lastSeen) {
    ChatBand band;
    band.number = row.Score;
    band.country = row.Country;
    band.sex = row.R07;
    band.city = row.City;
    band.stamp = FromChatText(row.R09);
    band.version = row.R08;
    band.nick = row.Nick;
    QString text = row.R10;
    if (text.endsWith(QLatin1Char('*'))) text.chop(1);  // an undelivered text is "#*"
    band.text = FromChatText(text);
    band.isNew = row.Score > lastSeen;
    return band;
}

// The mark of a message not seen yet.
void PaintNewMark(QPainter& painter, QPoint at) {
    const QRect badge(at, QSize(34, 16));
    painter.setBrush(QColor(220, 30, 30));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(badge, 4, 4);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(11);
    painter.setFont(font);
    painter.drawText(badge, Qt::AlignCenter, QStringLiteral("NEW"));
}
}  // namespace

QList<ChatBand> ChatBandsOf(const RecordRows& rows, int lastSeen, bool lastAtBottom) {
    QList<ChatBand> bands;
    for (const TQelRecord& row : rows)
        if (!row.Empty()) bands.append(BandOf(row, lastSeen));
    if (lastAtBottom) std::reverse(bands.begin(), bands.end());
    return bands;
}

// ---- ChatBands ----------------------------------------------------------------------------------

ChatBands::ChatBands(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("ChatBands")); }

QSize ChatBands::sizeHint() const { return QSize(BandsWidth, TopTenLines * BandHeight); }

void ChatBands::SetBands(const QList<ChatBand>& bands) {
    bands_ = bands;
    noConnect_ = false;
    update();
}

void ChatBands::SetNoConnect() {
    bands_.clear();
    noConnect_ = true;
    update();
}

void ChatBands::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(250, 248, 240));
    if (noConnect_) {
        QFont font = painter.font();
        font.setPixelSize(20);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(160, 0, 0));
        painter.drawText(rect(), Qt::AlignCenter, QString::fromLatin1(NoConnectText));
        return;
    }
    for (int i = 0; i < bands_.size() && i < TopTenLines; ++i) PaintBand(painter, bands_[i], i * BandHeight);
}

void ChatBands::PaintBand(QPainter& painter, const ChatBand& band, int top) {
    const int w = width();
    painter.fillRect(QRect(0, top, w, BandHeight), (top / BandHeight) % 2 ? QColor(238, 236, 226) : QColor(250, 248, 240));
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(20, 40, 110));
    int x = 6;
    const QString number = QString::number(band.number) + QLatin1Char('.');
    painter.drawText(QRect(x, top + 3, 60, 18), Qt::AlignLeft | Qt::AlignVCenter, number);
    x += painter.fontMetrics().horizontalAdvance(number) + 6;
    painter.drawPixmap(x, top + 6, CountryFlagPicture(band.country));
    x += 20;
    painter.drawPixmap(x, top + 4, FacePicture(band.sex));
    x += 22;
    font.setBold(false);
    painter.setFont(font);
    painter.setPen(QColor(70, 70, 70));
    const QString heading = band.city + QStringLiteral(" : ") + band.stamp + QLatin1Char(' ') + band.version +
                            QStringLiteral(" : ") + band.nick;
    painter.drawText(QRect(x, top + 3, w - x - 44, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(heading, Qt::ElideRight, w - x - 44));
    if (band.isNew) PaintNewMark(painter, QPoint(w - 40, top + 4));
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(10, top + 24, w - 20, 22), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(band.text, Qt::ElideRight, w - 20));
}

// ---- TFormChat ----------------------------------------------------------------------------------

TFormChat::TFormChat(QWidget* parent, ClubSession& session, ClubHttp& http, ClubNews& news)
    : QDialog(parent), session_(session), http_(http), news_(news) {
    setObjectName(QStringLiteral("TFormChat"));
    setWindowTitle(UiText(RowChatTitle));
    bands_ = new ChatBands(this);
    message_ = new QLineEdit(this);
    message_->setMaxLength(ChatMessageLimit);
    send_ = ClubButton(UiText(RowSend), this);
    refresh_ = ClubButton(UiText(RowRefresh), this);
    passport_ = ClubButton(UiText(RowPassport), this);
    close_ = ClubButton(UiText(RowClose), this);
    bottom_ = new QCheckBox(UiText(RowLastAtBottom), this);
    openOnNew_ = new QCheckBox(UiText(RowOpenOnNew), this);
    // Enter in the message field sends once: no button takes Enter as the dialog's default.
    for (TQelCardsButton* button : {send_, refresh_, passport_, close_}) button->setAutoDefault(false);
    refreshTimer_ = new QTimer(this);
    refreshTimer_->setInterval(RefreshEveryMs);

    news_.LoadChatOptions();
    bottom_->setChecked(news_.options.lastAtBottom);
    openOnNew_->setChecked(news_.options.openOnNew);

    auto* line = new QHBoxLayout;
    line->addWidget(message_, 1);
    line->addWidget(send_);
    auto* options = new QHBoxLayout;
    options->addWidget(bottom_);
    options->addWidget(openOnNew_);
    options->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(refresh_);
    buttons->addWidget(passport_);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bands_, 1);
    layout->addLayout(line);
    layout->addLayout(options);
    layout->addLayout(buttons);

    connect(send_, &QPushButton::clicked, this, &TFormChat::SendClick);
    connect(message_, &QLineEdit::returnPressed, this, &TFormChat::SendClick);
    connect(refresh_, &QPushButton::clicked, this, [this] {
        Redraw();
        refresh_->hide();
    });
    connect(passport_, &QPushButton::clicked, this, &TFormChat::OpenPassport);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    connect(bottom_, &QCheckBox::toggled, this, &TFormChat::BottomToggled);
    connect(openOnNew_, &QCheckBox::toggled, this, &TFormChat::OpenOnNewToggled);
    connect(refreshTimer_, &QTimer::timeout, this, &TFormChat::RefreshTick);
    refreshTimer_->start();

    message_->setEnabled(PassportMayPost());
    Redraw();
}

bool TFormChat::PassportMayPost() {
    const Settings& s = CurrentSettings();
    const FieldCheck nick = CheckPassportField(s.ClubNick, AccountField::Nick);
    const FieldCheck city = CheckPassportField(s.ClubCity, AccountField::City);
    return (nick == FieldCheck::Valid || nick == FieldCheck::Cyrillic) && (city == FieldCheck::Valid || city == FieldCheck::Cyrillic) &&
           !s.ClubNick.isEmpty() && !s.ClubCity.isEmpty();
}

void TFormChat::Redraw() { ReadAndShow(false); }

void TFormChat::ReadAndShow(bool markAllSeen) {
    RecordRows rows;
    if (!RequestsFor(session_, http_).ReadRecordTable(ChatTable, rows)) {
        bands_->SetNoConnect();
        return;
    }
    news_.TakeChatRows(rows);
    if (markAllSeen) news_.MarkChatSeen();
    bands_->SetBands(ChatBandsOf(rows, news_.options.lastSeen, news_.options.lastAtBottom));
}

void TFormChat::SendClick() {
    if (message_->text().isEmpty() || !message_->isEnabled()) return;
    const QString text = ToChatText(message_->text());
    const QString stamp = ChatStamp(QDateTime::currentDateTime());
    ClubRequests requests = RequestsFor(session_, http_);
    RecordRows rows;
    bool sent = false;
    if (requests.ReadRecordTable(ChatTable, rows)) {
        const Settings& s = CurrentSettings();
        const int number = NextChatNumber(NewestChatNumber(rows));
        sent = requests.PostRecord(ChatTable, s.ClubNick, s.ClubCity, s.ClubCountryCode, number, s.ClubSex, stamp, text)
                   .has_value();
    }
    if (!sent) {
        Services().ShowMessage(MessageKind::Information, UiText(RowUnableToSend), this);
        return;
    }
    message_->clear();
    message_->setEnabled(false);
    refresh_->hide();
    // The server gives the message its number: the table read after it shows which, and one's own
    // message is seen.
    ReadAndShow(true);
    news_.SaveChatState();
}

void TFormChat::RefreshTick() {
    refresh_->show();
    message_->setEnabled(PassportMayPost());
    bottom_->setEnabled(true);
}

void TFormChat::BottomToggled(bool on) {
    news_.options.lastAtBottom = on;
    news_.SaveChatState();
    Redraw();
    bottom_->setEnabled(false);  // until the next tick: each change asks the server
}

void TFormChat::OpenOnNewToggled(bool on) {
    news_.options.openOnNew = on;
    news_.SaveChatState();
}

void TFormChat::OpenPassport() {
    TFormServerInfo passport(this);
    Services().RunModal(passport);
    message_->setEnabled(PassportMayPost());
}

void TFormChat::done(int result) {
    news_.MarkChatSeen();
    refreshTimer_->stop();
    QDialog::done(result);
}

// ---- Entry points -------------------------------------------------------------------------------

bool OpenChat(QWidget* window, ClubSession& session, ClubHttp& http, ClubNews& news) {
    Services().PlayWave(Wave::Attention, false);
    if (session.addresses.chatPaused) {
        Services().ShowMessage(MessageKind::Attention, UiText(RowChatPaused), window);
        return false;
    }
    news.SaveChatState();
    TFormChat chat(window, session, http, news);
    Services().RunModal(chat);
    news.SaveChatState();
    news.chatPending = false;
    return true;
}

void OpenNews(ClubSession& session, ClubNews& news) {
    news.MarkNewsSeen();
    Services().PlayWave(Wave::Attention, false);
    QDesktopServices::openUrl(session.addresses.news);
    news.newsPending = false;
}

}  // namespace vardle::club
