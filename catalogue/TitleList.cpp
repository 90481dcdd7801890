#include "catalogue/TitleList.h"

#include "catalogue/NavigationControl.h"
#include "catalogue/SectionLooks.h"
#include "shell/DesignLook.h"
#include "shell/FocusGroup.h"

#include <QScrollBar>

TitleList::TitleList(const QString &objectName, const Place &place, std::span<const CatalogueTitle> titles,
                     QWidget *parent)
    : QScrollArea(parent), m_background(new EventLabel(objectName + QStringLiteral("Content"), nullptr)) {
    setObjectName(objectName);
    setGeometry(place.left, place.top, place.width, place.height);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus); // the titles take the focus, the box scrolls to the focused one
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SetBackgroundColour(viewport(), Colours::White);
    SetBackgroundColour(m_background, Colours::White);

    // Tahoma 13 px bold; a wrapping title keeps every line in its box with the narrow stand-in.
    const QFont font = Fonts::design(Fonts::TahomaNarrow, 13, true);
    int bottom = 0;
    for (const CatalogueTitle &title : titles) {
        auto *label = new NavigationControl(QLatin1String(title.control), QAccessible::Link, m_background);
        label->setFont(font);
        label->setClickable();
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(title.wrap);
        label->setCaption(title.caption.toString());
        label->setProperty("Tag", title.tag);
        // A wrapping title keeps its box; a one-line title is as wide as its text.
        const int width = title.wrap ? title.place.width : label->sizeHint().width();
        label->setGeometry(title.place.left, title.place.top, width, title.place.height);
        label->setLook(Look::TitleNormal);
        bottom = std::max(bottom, title.place.top + title.place.height);
        m_titles.append(label);
    }
    // The scroll range is exactly what reaches below the box: content bottom less the box height.
    m_background->setMinimumHeight(bottom);
    setWidget(m_background);
    setWidgetResizable(true);
    // The titles are one Tab stop; the arrows, Home, End and the page keys move between them.
    auto *keys = new FocusGroup(this);
    for (NavigationControl *title : m_titles) {
        keys->add(title);
    }
    keys->setPageBox(viewport());
}

qint16 TitleList::documentNumber(const QWidget *title) {
    return static_cast<qint16>(title->property("Tag").toInt());
}
