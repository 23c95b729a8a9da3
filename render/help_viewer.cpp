#include "render/help_viewer.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/program_identity.h"
#include "render/cards_button.h"

namespace vardle {
namespace {

constexpr int LeastZoom = -3, MostZoom = 8;
constexpr int BasePointSize = 11;  // readable on every window size; the page's own sizes are relative

}  // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(true);
    setOpenExternalLinks(false);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (type == QTextDocument::HtmlResource && name.isLocalFile() && !QFileInfo(name.toLocalFile()).isFile())
        return MissingHelpPageHtml(name.toLocalFile());
    return QTextBrowser::loadResource(type, name);
}

QString MissingHelpPageHtml(const QString& path) {
    return QStringLiteral("<html><head><title>%1</title></head><body><h2>%1</h2><p>%2</p><p><tt>%3</tt></p></body></html>")
        .arg(QStringLiteral("Help not found"),
             QStringLiteral("This page of the help is missing. Reinstall the program to get the help files back."),
             path.toHtmlEscaped());
}

THelpViewer::THelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpViewer"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    browser_ = new HelpBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(BasePointSize);
    browser_->setFont(font);

    auto* bar = new QHBoxLayout;
    // Signs rather than words: the pages come in more than one language.
    back_ = AddButton(QStringLiteral("\u25C0"), QStringLiteral("Back"));
    forward_ = AddButton(QStringLiteral("\u25B6"), QStringLiteral("Forward"));
    home_ = AddButton(QStringLiteral("\u2302"), QStringLiteral("Home"));
    smaller_ = AddButton(QStringLiteral("A\u2212"), QStringLiteral("Smaller"));
    larger_ = AddButton(QStringLiteral("A+"), QStringLiteral("Larger"));
    for (TQelCardsButton* b : {back_, forward_, home_}) bar->addWidget(b);
    bar->addStretch(1);
    bar->addWidget(smaller_);
    bar->addWidget(larger_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->addLayout(bar);
    column->addWidget(browser_, 1);

    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(home_, &QPushButton::clicked, this, [this] { browser_->setSource(contents_); });
    connect(larger_, &QPushButton::clicked, this, [this] { ZoomBy(1); });
    connect(smaller_, &QPushButton::clicked, this, [this] { ZoomBy(-1); });
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &THelpViewer::FollowPage);
    new QShortcut(QKeySequence::ZoomIn, this, [this] { ZoomBy(1); });
    new QShortcut(QKeySequence::ZoomOut, this, [this] { ZoomBy(-1); });
    new QShortcut(QKeySequence::Back, this, [this] { browser_->backward(); });
    new QShortcut(QKeySequence::Forward, this, [this] { browser_->forward(); });
    back_->setEnabled(false);
    forward_->setEnabled(false);
    resize(720, 560);
}

TQelCardsButton* THelpViewer::AddButton(const QString& caption, const QString& name) {
    auto* button = new TQelCardsButton(caption, this);
    button->setObjectName(name);
    button->setToolTip(name);
    button->SetHeightSB(D30);
    button->SetColorSB(DBlue);
    button->SetFontColor(Qt::white);
    button->SetColorMouse(QColor(255, 255, 0));
    button->setMinimumWidth(56);
    button->setFocusPolicy(Qt::NoFocus);  // the keys stay with the page
    return button;
}

void THelpViewer::Open(const QString& file, const QString& anchor, const QString& contents, const QString& missingWhat) {
    contents_ = QUrl::fromLocalFile(contents.isEmpty() ? file : contents);
    home_->setEnabled(!contents.isEmpty());
    if (file.isEmpty()) {
        browser_->setHtml(MissingHelpPageHtml(missingWhat));
        FollowPage();
        return;
    }
    QUrl url = QUrl::fromLocalFile(file);
    if (!anchor.isEmpty()) url.setFragment(anchor);
    browser_->setSource(url);
    if (!anchor.isEmpty()) browser_->scrollToAnchor(anchor);  // the same page again keeps its place otherwise
}

void THelpViewer::ZoomBy(int steps) {
    const int target = std::clamp(zoom_ + steps, LeastZoom, MostZoom);
    browser_->zoomIn(target - zoom_);
    zoom_ = target;
    smaller_->setEnabled(zoom_ > LeastZoom);
    larger_->setEnabled(zoom_ < MostZoom);
}

void THelpViewer::FollowPage() {
    const QString page = browser_->documentTitle();
    const QString program = QString::fromLatin1(ProgramName);
    setWindowTitle(page.isEmpty() ? program : page + QStringLiteral(" - ") + program);
}

}  // namespace vardle
