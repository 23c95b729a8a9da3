// The main window's help: the rules and the commentary in the help viewer, and the About window.
#include <QAction>
#include <QRandomGenerator>
#include <QShortcut>

#include "game/phase.h"
#include "platform/help_files.h"
#include "platform/program_identity.h"
#include "platform/window_services.h"
#include "extras/language.h"
#include "records/settings.h"
#include "render/about_dialog.h"
#include "render/help_viewer.h"
#include "table/form1.h"
#include "table/main_menu.h"
#include "table/help_topics.h"

namespace vardle {
namespace {

constexpr int AboutRow = 29;

int TopicOfSeatCall(SeatCall call, bool closedTrump) {
    switch (call) {
        case SeatCall::Declaration: return closedTrump ? 20 : 5;
        case SeatCall::Amuse: return 6;
        case SeatCall::Help: return 11;
        case SeatCall::Dark: return 12;
        case SeatCall::InFive: return 13;
        case SeatCall::Discard: return 15;
        case SeatCall::Exchange: return 17;
        case SeatCall::Draw: return 16;
        case SeatCall::Trick: return 18;
    }
    return HelpTopicContents;
}

}  // namespace

int HelpTopicForPhase(int phase, bool closedTrump) {
    if (SeatAsked(phase) != 0) return TopicOfSeatCall(CallOf(phase), closedTrump);
    switch (phase) {
        case PhaseAllPassedVardle: return 6;
        case PhasePersonPlayAllChoice:
        case PhasePersonPlayAllOffer: return 9;
        case PhasePersonVardleChoice:
        case PhasePersonAmuseChoice: return 20;
        case PhaseChangeTrump: return 7;
        case PhaseDealAbandoned: return 8;
        case PhaseDarkTakesAce: return 12;
        case PhaseNobodyAnswered: return 13;
        case PhaseDeclarerUnopposed: return 14;
        case PhaseDiscardDue: return 15;
        case PhaseDrawDue: return 16;
        case PhaseExchangeDue: return 17;
        case PhasePlayDue: return 18;
        case PhaseTrickComplete: return 19;
        case PhaseAllTricksPlayed:
        case PhaseBetweenDeals: return 10;
        default: return 4;  // the deal on the table, before the first step
    }
}

void TForm1::WireHelpItems() {
    for (QAction* action : popupActions_) {
        const QString name = action->objectName();
        if (name == QLatin1String("Help"))
            connect(action, &QAction::triggered, this, [this] { OpenHelp(CurrentHelpTopic()); });
        else if (name == QLatin1String("Book"))
            connect(action, &QAction::triggered, this, &TForm1::OpenBook);
        else if (name == QLatin1String("About"))
            connect(action, &QAction::triggered, this, &TForm1::AboutClick);
        else
            continue;
        action->setEnabled(true);
    }
    // The menu's help icon opens one of the two books, the rules or the commentary, with equal odds.
    connect(mainMenu_, &MainMenu::helpIconClicked, this, [this] {
        if (QRandomGenerator::global()->bounded(2) == 0)
            OpenHelp(HelpTopicContents);
        else
            OpenBook();
    });
    auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this, [this] { OpenHelp(CurrentHelpTopic()); });
}

int TForm1::CurrentHelpTopic() const {
    if (!TableShown()) return HelpTopicContents;
    return HelpTopicForPhase(table_.g.Phase, table_.g.ClosedTrump != 0);
}

void TForm1::OpenHelp(int topic) {
    const HelpTopic& chosen = HelpTopicOf(topic);
    const HelpLocation where = LocateHelp(FindHelpFolder(), CurrentSettings().Language, chosen);
    if (where.file.isEmpty()) {
        // The window still opens, with the same message, so a second look is at hand.
        const QString missing = QStringLiteral("help/%1/%2").arg(HelpLanguageFolder(CurrentSettings().Language),
                                                                QString::fromLatin1(chosen.page));
        Services().ShowMessage(MessageKind::Attention, UiText(CantFindFileRow) + QLatin1Char(' ') + missing, this);
    }
    if (!helpViewer_) helpViewer_ = new THelpViewer(this);
    helpViewer_->Open(where.file, where.anchor, where.contents, QString::fromLatin1(chosen.page));
    helpViewer_->show();
    helpViewer_->raise();
    helpViewer_->activateWindow();
}

void TForm1::OpenBook() { OpenHelp(HelpTopicBook); }

void TForm1::AboutClick() {
    TFAbout dialog(this, UiText(AboutRow), QString::fromLatin1(ProgramVersionText));
    Services().RunModal(dialog);
}

}  // namespace vardle
