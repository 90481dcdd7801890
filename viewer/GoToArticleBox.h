#pragma once

#include <QFrame>

class ArticleOutline;
class OutlineListModel;
class QLabel;
class QLineEdit;
class QListView;

/// "Maddəyə keç" (Ctrl+G): a box over the viewer's page that lists the page's articles and headings.
/// Typing a number or words keeps those that answer it, best first ("115": article 115, then 115.2,
/// then 1150); Enter or a click goes to the one chosen, Esc closes the box (through the viewer).
class GoToArticleBox : public QFrame {
    Q_OBJECT
public:
    explicit GoToArticleBox(QWidget *viewer);

    /// Shows the box at the top of `area` (the page's place, in the viewer's coordinates), the query
    /// selected and given the focus for `reason` (a shortcut's shows the focus ring); the list says the
    /// page is being read until setOutline() gives it.
    void present(const QRect &area, Qt::FocusReason reason);
    /// The page's articles and headings, filtered by the query typed so far; null while the page is
    /// being read.
    void setOutline(const ArticleOutline *outline);
    /// Closes the box without going anywhere.
    void dismiss();

    /// Room between the box and the edges of the page.
    static constexpr int Margin = 12;
    static constexpr int Width = 560;
    static constexpr int MostHeight = 440;

Q_SIGNALS:
    /// The user chose the entry that starts at this text segment of the page.
    void chosen(int segment);
    /// The box has closed, chosen or not; `hadFocus` when the keys were in it (not when the user turned
    /// to another control).
    void closed(bool hadFocus);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refilter();
    void choose();
    void showCount();
    void ringCurrentRow();

    QLabel *m_title = nullptr;
    QLineEdit *m_query = nullptr;
    QListView *m_list = nullptr;
    QLabel *m_count = nullptr;
    OutlineListModel *m_model = nullptr;
    bool m_haveOutline = false;
};
