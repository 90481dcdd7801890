// The question the program asks before it does something the user may not want (a link opened in the
// system's browser): the sentence, the program's caption, "Bəli" and "Xeyr", and "Xeyr" for every way
// of answering that is not a clear yes.
#include "shell/Dialogs.h"
#include "shell/KarvenikApplication.h"
#include "shell/core/ApplicationTitle.h"
#include "tests/common/ModalWatcher.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class QuestionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answers_data();
    void answers();
};

void QuestionTest::answers_data() {
    QTest::addColumn<QString>("answer"); // a button's text, or a key
    QTest::addColumn<bool>("yes");
    QTest::newRow("Bəli") << u"Bəli"_s << true;
    QTest::newRow("Xeyr") << u"Xeyr"_s << false;
    QTest::newRow("Esc") << u"Esc"_s << false;
    QTest::newRow("Enter takes the default") << u"Enter"_s << false;
    QTest::newRow("the close box") << u"close"_s << false;
}

void QuestionTest::answers() {
    QFETCH(QString, answer);
    QFETCH(bool, yes);
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QString caption;
    QString text;
    QStringList buttons;
    WhenModal(
        [&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            caption = box->windowTitle();
            text = box->text();
            for (QAbstractButton *b : box->buttons()) {
                buttons.append(b->text());
            }
            QCOMPARE(box->defaultButton()->text(), u"Xeyr"_s);
            if (answer == u"Esc"_s) {
                QTest::keyClick(box, Qt::Key_Escape);
            } else if (answer == u"Enter"_s) {
                QTest::keyClick(box, Qt::Key_Return);
            } else if (answer == u"close"_s) {
                box->close();
            } else {
                for (QAbstractButton *b : box->buttons()) {
                    if (b->text() == answer) {
                        b->click();
                    }
                }
            }
        },
        &window, AfterModal::Keep);
    const bool said = Dialogs::standard().question(&window, u"Bu keçid açılsın?\n\nhttps://example.org/"_s);
    QCOMPARE(said, yes);
    QCOMPARE(caption, ApplicationTitle());
    QCOMPARE(text, u"Bu keçid açılsın?\n\nhttps://example.org/"_s);
    buttons.sort();
    QCOMPARE(buttons, (QStringList{u"Bəli"_s, u"Xeyr"_s}));
}

int main(int argc, char **argv) {
    KarvenikApplication app(argc, argv);
    QuestionTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_question.moc"
