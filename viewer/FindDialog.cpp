#include "viewer/FindDialog.h"

#include "shell/DesignLook.h"
#include "shell/QtControlNames.h"
#include "shell/SlotGuard.h"
#include "viewer/PageFinder.h"
#include "viewer/ViewerTexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

QPushButton *button(const QString &name, const QString &text, QWidget *parent) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false); // Enter belongs to the phrase box: next match
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

FindDialog::FindDialog(PageFinder *finder, QWidget *viewer) : QDialog(viewer), m_finder(finder) {
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(ViewerTexts::findTitle());
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(false);
    setFont(Fonts::design(Fonts::Tahoma, 12));

    auto *label = new QLabel(ViewerTexts::findLabel(), this);
    label->setObjectName(QStringLiteral("FindLabel"));
    label->setAccessibleName(ViewerTexts::findPhraseName());
    m_phrase = new QLineEdit(this);
    m_phrase->setObjectName(QStringLiteral("FindPhrase"));
    m_phrase->setAccessibleName(ViewerTexts::findPhraseName());
    m_phrase->setClearButtonEnabled(true);
    QtControlNames::nameControls(this); // the clear button, which Qt leaves unnamed
    m_phrase->setMinimumWidth(260);
    label->setBuddy(m_phrase);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("FindCount"));
    // Room for the article of the current match too: "Maddə 12 · 1 / 3".
    m_count->setMinimumWidth(m_count->fontMetrics().horizontalAdvance(ViewerTexts::widestFindCount()));
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_count->setAccessibleName(ViewerTexts::findCountName(-1, 0));
    m_previous = button(QStringLiteral("FindPrevious"), ViewerTexts::findPrevious(), this);
    m_next = button(QStringLiteral("FindNext"), ViewerTexts::findNext(), this);
    m_close = button(QStringLiteral("FindClose"), ViewerTexts::findClose(), this);
    m_matchCase = new QCheckBox(ViewerTexts::findMatchCase(), this);
    m_matchCase->setObjectName(QStringLiteral("FindMatchCase"));
    m_matchCase->setAccessibleName(ViewerTexts::findMatchCase());
    for (QPushButton *b : {m_previous, m_next, m_close}) {
        b->setAccessibleName(b->text());
    }

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(8);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_phrase, 0, 1);
    grid->addWidget(m_count, 0, 2);
    grid->addWidget(m_matchCase, 1, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    buttons->addWidget(m_close);
    grid->addLayout(buttons, 2, 0, 1, 3);
    setFixedSize(sizeHint());
    // Tab goes as the eye does: the phrase, the check box under it, the buttons left to right.
    setTabOrder(m_phrase, m_matchCase);
    setTabOrder(m_matchCase, m_previous);
    setTabOrder(m_previous, m_next);
    setTabOrder(m_next, m_close);

    // What the box does reports what it throws itself (SlotGuard.h).
    connect(m_phrase, &QLineEdit::textChanged, this, Reported(this, &FindDialog::search));
    connect(m_matchCase, &QCheckBox::toggled, this, Reported(this, &FindDialog::search));
    connect(m_next, &QPushButton::clicked, m_finder, Reported(m_finder, &PageFinder::next));
    connect(m_previous, &QPushButton::clicked, m_finder, Reported(m_finder, &PageFinder::previous));
    connect(m_close, &QPushButton::clicked, this, &FindDialog::reject);
    connect(m_finder, &PageFinder::resultChanged, this, &FindDialog::showResult);
    // The outline may come after the matches: the count line names the article then.
    connect(m_finder, &PageFinder::outlineRead, this,
            [this] { showResult(m_finder->currentMatch(), m_finder->matchCount()); });
}

Qt::CaseSensitivity FindDialog::sensitivity() const {
    return m_matchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

// A box already open is only raised and its phrase selected, so it stays where the user moved it.
// A hidden one takes over the finder's phrase or, when the finder has none, searches again for the
// text left from its last use.
void FindDialog::present() {
    if (!isVisible()) {
        if (!m_finder->phrase().isEmpty()) {
            // The phrase the finder has (a search's, marked as the search read it) stays as it is found.
            const QSignalBlocker blockPhrase(m_phrase);
            // Setting the check box would lead to search() just as setting the text would, and
            // that would replace the finder's own search with a plain one.
            const QSignalBlocker blockCase(m_matchCase);
            m_phrase->setText(m_finder->phrase());
            m_matchCase->setChecked(m_finder->sensitivity() == Qt::CaseSensitive);
            // With the signals blocked no search runs and no result is announced, so the count is
            // filled in from what the finder already has.
            showResult(m_finder->currentMatch(), m_finder->matchCount());
        } else {
            search();
        }
        placeOverViewer();
        show();
    }
    raise();
    activateWindow();
    m_phrase->setFocus();
    m_phrase->selectAll();
}

void FindDialog::placeOverViewer() {
    QWidget *viewer = parentWidget();
    if (!viewer) {
        return;
    }
    // Bottom right of the page: a page's heading stands at its top, and the current match is scrolled
    // to the middle of the view, so neither is under the box.
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    // height() leaves out the window frame, while move() places the frame's corner, hence the
    // title bar is taken off as well. A viewer of 1000 by 700, a box of 400 by 120 and a title bar
    // of 30 give the corner (576, 526).
    const QPoint corner(viewer->width() - width() - Margin, viewer->height() - height() - titleBar - Margin);
    // The dialog is a window of its own, so move() needs screen coordinates.
    move(viewer->mapToGlobal(corner));
}

void FindDialog::search() {
    const QString phrase = m_phrase->text();
    if (phrase.trimmed().isEmpty()) {
        m_finder->clear();
        return;
    }
    // The phrase goes in untrimmed: spaces around a word count as part of it, and only a phrase of
    // nothing but spaces is treated as empty.
    m_finder->find(phrase, sensitivity());
}

void FindDialog::showResult(int current, int total) {
    const bool none = m_phrase->text().trimmed().isEmpty();
    const OutlineEntry *article = none ? nullptr : m_finder->currentArticle();
    const QString where = article ? article->name() : QString();
    m_count->setText(none ? QString() : ViewerTexts::findCount(current, total, where));
    m_count->setAccessibleName(ViewerTexts::findCountName(none ? -1 : current, none ? 0 : total, where));
}

void FindDialog::keyPressEvent(QKeyEvent *event) {
    const bool back = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F3:
        // No search is needed before the step, since each change of the text has already started
        // one.
        back ? m_finder->previous() : m_finder->next();
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event); // Esc closes
    }
}

// The Close button, Esc and the title bar's close button all end here by way of reject(), so the
// marks are cleared in one place. The phrase stays in its box for the next present().
void FindDialog::done(int result) {
    m_finder->clear();
    QDialog::done(result);
}
