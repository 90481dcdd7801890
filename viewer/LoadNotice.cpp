/*
 * Builds the notice once and hidden; present() sizes, places and shows it, while the button only
 * emits stopRequested(), so hiding it and stopping the load are left to the owner.
 */
#include "viewer/LoadNotice.h"

#include "shell/DesignLook.h"
#include "viewer/ViewerTexts.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

LoadNotice::LoadNotice(QWidget *parent) : QFrame(parent) {
    setObjectName(QStringLiteral("LoadNotice"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setAccessibleName(ViewerTexts::slowPage());
    m_text = new QLabel(ViewerTexts::slowPage(), this);
    m_text->setObjectName(QStringLiteral("LoadNoticeText"));
    m_stop = new QPushButton(ViewerTexts::stopLoading(), this);
    m_stop->setObjectName(QStringLiteral("LoadNoticeStop"));
    m_stop->setAccessibleName(ViewerTexts::stopLoading());
    m_stop->setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(18, 14, 18, 14);
    row->setSpacing(16);
    row->addWidget(m_text);
    row->addWidget(m_stop);
    connect(m_stop, &QPushButton::clicked, this, &LoadNotice::stopRequested);
    // Hidden explicitly, so that showing the parent does not show it too.
    hide();
}

void LoadNotice::present(const QRect &area) {
    // Sized first, as the centring uses rect(): a 301 by 61 notice has its centre at (150, 30), so
    // an area centred on (400, 300) puts its corner at (250, 270).
    adjustSize();
    move(area.center() - rect().center());
    show();
    raise();
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}
