#pragma once

#include "shell/ActionLabel.h"

#include <QScrollArea>
#include <QVector>

class CategoryPanelHeader;

/// One collapsible panel of a CategoryPanelGroup: a captioned header and, below it, the panel's client
/// area that holds its controls. A click on the header collapses the panel to its header or expands it
/// again. The panel reports moves over its own background; the screen decides what they do, and what
/// colour the panel takes when it collapses or expands.
class CategoryPanel : public EventLabel {
    Q_OBJECT
public:
    static constexpr int headerHeight = 24;

    /// `height` is the expanded height, header included.
    CategoryPanel(const QString &objectName, const QString &caption, int height, QWidget *parent = nullptr);

    /// The area below the header; controls placed on the panel take it as their parent.
    QWidget *client() const { return m_client; }
    /// The header: a button that collapses or expands the panel.
    ActionLabel *header() const;
    QString caption() const;
    bool isCollapsed() const { return m_collapsed; }
    int expandedHeight() const { return m_expandedHeight; }

    void setCollapsed(bool collapsed);
    void toggle() { setCollapsed(!m_collapsed); }

protected:
    void resizeEvent(QResizeEvent *event) override;

Q_SIGNALS:
    void collapsed();
    void expanded();
    /// The panel's height changed; the group lays its panels out again.
    void heightChanged();

private:
    CategoryPanelHeader *m_header;
    QWidget *m_client;
    int m_expandedHeight;
    bool m_collapsed = false;
};

/// A column of collapsible category panels, each below the one before; when one collapses the ones
/// below move up. It scrolls vertically, following the thumb, when the panels are taller than it.
class CategoryPanelGroup : public QScrollArea {
    Q_OBJECT
public:
    explicit CategoryPanelGroup(const QString &objectName, QWidget *parent = nullptr);

    /// Adds a panel below the others; the group takes ownership.
    CategoryPanel *addPanel(const QString &objectName, const QString &caption, int height);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOut();

    QWidget *m_column;
    QVector<CategoryPanel *> m_panels;
};
