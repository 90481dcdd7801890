// The question before a link opens in the system's browser: a host whose letters are not all Latin is
// shown in ASCII, and a user-name part ahead of "@" is pointed out, so that the user judges the place
// the link really leads to.
#include "viewer/core/LinkQuestion.h"

#include <QTest>

using namespace Qt::StringLiterals;

class LinkQuestionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shownHost_data();
    void shownHost();
    void question_data();
    void question();
};

void LinkQuestionTest::shownHost_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("host");
    QTest::newRow("ASCII") << u"https://e-qanun.az/"_s << u"e-qanun.az"_s;
    // Cyrillic letters that look like a well-known Latin name; Qt would decode it under .com.
    QTest::newRow("all Cyrillic, in punycode") << u"http://xn--80ak6aa92e.com/"_s << u"xn--80ak6aa92e.com"_s;
    QTest::newRow("all Cyrillic, typed") << u"http://аррӏе.com/"_s << u"xn--80ak6aa92e.com"_s;
    QTest::newRow("Latin with one Cyrillic а") << u"https://pаypal.com/"_s << u"xn--pypal-4ve.com"_s;
    QTest::newRow("Greek omicron") << u"https://gοogle.com/"_s << QString::fromLatin1(QUrl::toAce(u"gοogle.com"_s));
    QTest::newRow("Azerbaijani letters are Latin") << u"https://məhkəmə.az/"_s << u"məhkəmə.az"_s;
    QTest::newRow("Azerbaijani, in punycode")
        << u"https://"_s + QString::fromLatin1(QUrl::toAce(u"şəki.az"_s)) + u"/"_s << u"şəki.az"_s;
    QTest::newRow("Arabic-Indic digits") << u"http://٣٤.example/"_s
                                         << QString::fromLatin1(QUrl::toAce(u"٣٤.example"_s));
    QTest::newRow("an address of the machine") << u"http://127.0.0.1:8080/"_s << u"127.0.0.1"_s;
}

void LinkQuestionTest::shownHost() {
    QFETCH(QString, url);
    QFETCH(QString, host);
    QCOMPARE(LinkQuestion::shownHost(QUrl(url)), host);
    // The address shows that host and nothing else in its place.
    const QString shown = LinkQuestion::shownAddress(QUrl(url));
    QVERIFY2(shown.contains(u"://"_s + host), qPrintable(shown));
}

void LinkQuestionTest::question_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("address"); // as the question shows it
    QTest::addColumn<QStringList>("says");
    QTest::addColumn<QStringList>("never");
    const QString ask = u"Bu keçid sistemin veb-brauzerində açılsın?"_s;
    QTest::newRow("a plain link") << u"https://e-qanun.az/framework/46943"_s << u"https://e-qanun.az/framework/46943"_s
                                  << QStringList{ask} << QStringList{u"Diqqət"_s};
    QTest::newRow("a user name that reads like a host")
        << u"http://www.e-gov.az@127.0.0.1/"_s << u"http://www.e-gov.az@127.0.0.1/"_s
        << QStringList{ask, u"“www.e-gov.az”"_s, u"istifadəçi adıdır"_s, u"Keçid “127.0.0.1” saytına aparır"_s}
        << QStringList{u"latın"_s};
    QTest::newRow("a user name and a password")
        << u"https://e-gov.az:parol@example.org/"_s << u"https://e-gov.az@example.org/"_s
        << QStringList{u"“e-gov.az”"_s, u"“example.org”"_s} << QStringList{u"parol"_s};
    QTest::newRow("a Cyrillic host") << u"http://xn--80ak6aa92e.com/"_s << u"http://xn--80ak6aa92e.com/"_s
                                     << QStringList{ask, u"latın əlifbasından olmayan"_s, u"“xn--80ak6aa92e.com”"_s}
                                     << QStringList{u"аррӏе"_s, u"istifadəçi"_s};
    QTest::newRow("both at once") << u"http://e-gov.az@xn--80ak6aa92e.com/x?y=1"_s
                                  << u"http://e-gov.az@xn--80ak6aa92e.com/x?y=1"_s
                                  << QStringList{u"istifadəçi adıdır"_s, u"“xn--80ak6aa92e.com” saytına"_s,
                                                 u"latın əlifbasından olmayan"_s}
                                  << QStringList{u"аррӏе"_s};
    QTest::newRow("an Azerbaijani host is not pointed out")
        << u"https://məhkəmə.az/qərar"_s << u"https://məhkəmə.az/qərar"_s << QStringList{ask}
        << QStringList{u"Diqqət"_s, u"xn--"_s};
    QTest::newRow("a right-to-left override in the user name")
        << u"http://a%E2%80%AEzav.e-gov@example.org/"_s << u"http://a\uFFFDzav.e-gov@example.org/"_s
        << QStringList{u"istifadəçi adıdır"_s} << QStringList{QString(QChar(0x202E))};
    QTest::newRow("mailto") << u"mailto:info@e-qanun.az"_s << u"mailto:info@e-qanun.az"_s << QStringList{ask}
                            << QStringList{u"Diqqət"_s};
}

void LinkQuestionTest::question() {
    QFETCH(QString, url);
    QFETCH(QString, address);
    QFETCH(QStringList, says);
    QFETCH(QStringList, never);
    QCOMPARE(LinkQuestion::shownAddress(QUrl(url)), address);
    const QString text = LinkQuestion::text(QUrl(url));
    QVERIFY2(text.contains(u"\n\n"_s + address), qPrintable(text));
    for (const QString &s : says) {
        QVERIFY2(text.contains(s), qPrintable(u"missing “"_s + s + u"” in:\n"_s + text));
    }
    for (const QString &s : never) {
        QVERIFY2(!text.contains(s), qPrintable(u"“"_s + s + u"” in:\n"_s + text));
    }
}

QTEST_GUILESS_MAIN(LinkQuestionTest)
#include "tst_linkquestion.moc"
