#include "calc/MoneyEdit.h"

#include "calc/core/AmountForms.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QValidator>
#include <optional>

namespace {

// Up to this many integer digits the value stays an ordinary finite amount.
constexpr int MaxIntegerDigits = 30;

bool isSeparator(QChar c) {
    return c == u',' || c == u'.';
}

// Writes every typed or pasted separator as the regional one, and lets through only digits with at
// most one separator.
class MoneyValidator : public QValidator {
public:
    explicit MoneyValidator(QObject *parent) : QValidator(parent) {}

    State validate(QString &input, int &pos) const override {
        const QString separator = QLocale().decimalPoint();
        const QString trimmed = input.trimmed();
        if (trimmed.size() != input.size()) {
            pos = std::min(pos, int(trimmed.size()));
        }
        QString normal;
        int separators = 0;
        int integerDigits = 0;
        for (QChar c : trimmed) {
            if (c >= u'0' && c <= u'9') {
                integerDigits += separators == 0 ? 1 : 0;
                normal += c;
            } else if (isSeparator(c) || QString(c) == separator) {
                ++separators;
                normal += separator;
            } else {
                return Invalid;
            }
        }
        if (separators > 1 || integerDigits > MaxIntegerDigits) {
            return Invalid;
        }
        input = normal;
        pos = std::min(pos, int(input.size()));
        return Acceptable;
    }
};

} // namespace

MoneyEdit::MoneyEdit(const QString &objectName, QWidget *parent) : QLineEdit(parent) {
    setObjectName(objectName);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new MoneyValidator(this));
    setValue(0);
}

std::optional<double> MoneyEdit::ParseAmount(const QString &text) {
    const QString separator = QLocale().decimalPoint();
    QString plain;
    bool seenSeparator = false;
    for (QChar c : text.trimmed()) {
        if (c >= u'0' && c <= u'9') {
            plain += c;
        } else if ((isSeparator(c) || QString(c) == separator) && !seenSeparator) {
            seenSeparator = true;
            plain += u'.';
        } else {
            return std::nullopt;
        }
    }
    if (plain.isEmpty() || plain == QStringLiteral(".")) {
        return 0.0;
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(plain.startsWith(u'.') ? u'0' + plain : plain, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

double MoneyEdit::value() const {
    return ParseAmount(text()).value_or(0.0);
}

void MoneyEdit::setValue(double amount) {
    setText(FixedAmount(amount));
}

double MoneyEdit::normalise() {
    const QString fixed = FixedAmount(value());
    if (text() != fixed) {
        setText(fixed);
    }
    return value();
}

void MoneyEdit::keyPressEvent(QKeyEvent *event) {
    Q_EMIT keyDown(event);
    if (event->text().size() == 1 && isSeparator(event->text().front())) {
        insert(QLocale().decimalPoint());
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void MoneyEdit::focusOutEvent(QFocusEvent *event) {
    setValue(value());
    QLineEdit::focusOutEvent(event);
}

// The box starts at "0,00": a click anywhere in it takes the whole zero, so that typing 1000 gives
// 1000 and not 10000,00 or 0,001000. Done again on release, since a press that wobbles into a drag
// would otherwise leave only part of it selected.
void MoneyEdit::mousePressEvent(QMouseEvent *event) {
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        selectZero();
    }
}

void MoneyEdit::mouseReleaseEvent(QMouseEvent *event) {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) {
        selectZero();
    }
}

void MoneyEdit::selectZero() {
    if (!text().isEmpty() && ParseAmount(text()) == 0.0) {
        selectAll();
    }
}
