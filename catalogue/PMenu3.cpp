/*
 * Extends the section screen with one title list per document group and shows a single list at a
 * time. The chosen group lives in the shared navigation state, so a group stored there before the
 * screen is built is the one it opens at. A click on a title stores kind, group and number there
 * and opens the viewer.
 */
#include "catalogue/PMenu3.h"

#include "catalogue/NavigationControl.h"
#include "catalogue/SectionLooks.h"
#include "catalogue/TitleList.h"
#include "shell/core/NavState.h"

#include <QLabel>

TFMenu3::TFMenu3(QWidget *parent) : SectionScreen(SectionScreens::otherDocuments(), parent) {
    const auto titles = Catalogue::titles(Section::OtherDocuments);
    for (const OtherDocumentsGroup &group : Catalogue::otherGroups()) {
        // The titles of a group stand together in the catalogue.
        const auto first =
            std::find_if(titles.begin(), titles.end(), [&](const CatalogueTitle &t) { return t.group == group.group; });
        // Searching on from first gives the unbroken run of the group's titles, empty if it has
        // none.
        const auto last =
            std::find_if(first, titles.end(), [&](const CatalogueTitle &t) { return t.group != group.group; });
        auto *box = new TitleList(QLatin1String(group.listBox), group.listPlace, {first, last}, this);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // every group fits its box
        box->hide();
        const int g = group.group;
        addTitleList(box, [this, g](QWidget *title) { openDocument(g, title); });
        // Groups count from 1 and slots from 0, so group 1 is in slot 0.
        m_boxes[size_t(g - 1)] = box;
    }
    // Comes last because showGroup touches all four boxes.
    FormCreate();
}

void TFMenu3::FormCreate() {
    // A value outside 1 to 4 leaves every box hidden.
    const int group = navState().SelectedGroup;
    if (group >= 1 && group <= 4) {
        showGroup(group);
    }
}

void TFMenu3::showGroup(int group) {
    navState().SelectedGroup = quint16(group);
    for (int g = 1; g <= 4; ++g) {
        m_boxes[size_t(g - 1)]->setVisible(g == group);
    }
    header()->setText(Catalogue::otherGroups()[size_t(group - 1)].header.toString());
    // The width follows the new text; the height stays.
    header()->resize(header()->sizeHint().width(), header()->height());
    link(group)->setLook(Look::LinkMarked);
    for (int g = 1; g <= 4; ++g) {
        if (g != group) {
            link(g)->setLook(Look::LinkNormal);
        }
    }
}

void TFMenu3::openDocument(int group, QWidget *title) {
    navState().DocKind = dkOtherDocument;
    navState().DocGroup = quint16(group);
    navState().DocNumber = TitleList::documentNumber(title);
    open(WindowKind::Viewer);
}
