#include "render/about_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <vector>

#include "platform/program_identity.h"
#include "render/cards_button.h"

namespace vardle {
namespace {

const char* const KdeProject = "1996-2013 The K Desktop Environment project";

QString DeckRows() {
    QString rows;
    for (const DeckCredit& d : DeckCredits())
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td></tr>")
                    .arg(QString::fromUtf8(d.name), QString::fromUtf8(d.licence), QString::fromUtf8(d.copyright).toHtmlEscaped());
    return rows;
}

}  // namespace

const std::vector<DeckCredit>& DeckCredits() {
    static const std::vector<DeckCredit> decks = {
        {"Nicu White", "svg-nicu-white", "GPL-2+", KdeProject},
        {"Standard", "svg-standard", "GPL-2+",
         "1997 John Fitzgibbon; 1997 Jochen Tuchbreiter; 1998 Markus F.X.J. Oberhumer; and others"},
        {"Ancient Egyptians", "svg-ancient-egyptians", "GPL-2+", KdeProject},
        {"Nicu Ornamental", "svg-nicu-ornamental", "GPL-2+", KdeProject},
        {"Oxygen", "svg-oxygen", "GPL-2+", KdeProject},
        {"Jolly Royal", "svg-jolly-royal", "GPL-2+", KdeProject},
        {"Oxygen White", "svg-oxygen-white", "GPL-2+", KdeProject},
        {"Oxygen Air", "svg-oxygen-air", "GPL-2+", KdeProject},
        {"Penguins", "svg-penguins", "GPL-3+",
         "1998 DJ Delorie; 1998 Markus F.X.J. Oberhumer; 2009 Matthew Woehlke. Original Tux artwork created by "
         "Larry Ewing, Simon Budig and Anja Gerwinski."},
        {"XSkat German", "svg-xskat-german", "GPL-2+", "2004 Gunter Gerhardt (http://www.xskat.de) and others"},
        {"XSkat French", "svg-xskat-french", "GPL-2+", "2004 Gunter Gerhardt (http://www.xskat.de) and others"},
        {"Dondorf", "svg-dondorf", "GPL-2+", KdeProject},
        {"Paris", "svg-gm-paris", "GPL-2+", KdeProject},
        {"Tigullio International", "svg-tigullio-international", "LGPL-2+", "2004, 2006, 2007, 2008 Luciano Montanaro"},
    };
    return decks;
}

QString AboutCreditsHtml(const QString& version) {
    return QStringLiteral(
               "<h3>%1 %2</h3>"
               "<p>A card game for four seats with a 36-card deck, a bank, declarations and four tricks.</p>"
               "<h4>Credits</h4>"
               "<p>Program, rules engine, computer players, pictures of the table, cards, backs and buttons, "
               "sound effects and the background song: the Vardle developers. Every picture and sound of the "
               "program itself is drawn or synthesised from its own source when it is built.</p>"
               "<h4>Card decks of the resource libraries</h4>"
               "<p>The further card faces and backs are drawn from the free SVG card decks of the KDE games "
               "(Debian package kdegames-card-data-kf5); their terms travel with the pictures made from them.</p>"
               "<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\">"
               "<tr><th>Deck</th><th>Licence</th><th>Copyright</th></tr>%3</table>"
               "<p>Original Tux artwork created by Larry Ewing, Simon Budig and Anja Gerwinski.</p>"
               "<h4>Voices, music and fonts</h4>"
               "<ul>"
               "<li>Spoken card names: spoken at build time by espeak-ng and its voices (GPL-3+; "
               "2005-2014 Jonathan Duddington and the espeak-ng contributors).</li>"
               "<li>Background music: played by FluidSynth (LGPL-2.1+) with the TimGM6mb sound font "
               "(GPL-2; 2004 Tim Brechbill, 2010 David Bolton) when they are installed.</li>"
               "<li>Fonts of the system: Comic Neue, Comfortaa, Liberation, Nanum and Noto CJK (SIL Open Font "
               "Licence 1.1); DejaVu (Bitstream Vera licence and public domain).</li>"
               "<li>Built with Qt 6 (LGPL-3) and giflib (MIT).</li>"
               "</ul>")
        .arg(QString::fromLatin1(ProgramName), version.toHtmlEscaped(), DeckRows());
}

TFAbout::TFAbout(QWidget* parent, const QString& caption, const QString& version) : QDialog(parent) {
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(caption);
    heading_ = new QLabel(QStringLiteral("%1  %2").arg(QString::fromLatin1(ProgramName), version), this);
    heading_->setObjectName(QStringLiteral("Heading"));
    QFont big(QStringLiteral("Comic Sans MS"));
    big.setPixelSize(28);
    big.setBold(true);
    heading_->setFont(big);
    heading_->setAlignment(Qt::AlignCenter);
    credits_ = new QTextBrowser(this);
    credits_->setObjectName(QStringLiteral("Credits"));
    credits_->setOpenLinks(false);
    credits_->setHtml(AboutCreditsHtml(version));
    button1_ = new TQelCardsButton(QStringLiteral("OK"), this);
    button1_->setObjectName(QStringLiteral("Button1"));
    button1_->SetHeightSB(D30);
    button1_->SetColorSB(DRed);
    button1_->SetFontColor(Qt::white);
    button1_->SetColorMouse(QColor(255, 255, 0));
    button1_->setMinimumWidth(120);
    button1_->setDefault(true);
    connect(button1_, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(button1_);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->addWidget(heading_);
    column->addWidget(credits_, 1);
    column->addLayout(buttons);
    resize(560, 480);
    ApplyNewButtons(this);
}

}  // namespace vardle
