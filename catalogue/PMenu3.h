#pragma once

#include "catalogue/SectionScreen.h"

#include <algorithm>
#include <array>

/// TFMenu3: the other normative and directive documents, in four groups shown one at a time. It opens
/// at the group SelectedGroup names; its catalogue links switch the group in place.
class TFMenu3 : public SectionScreen {
    Q_OBJECT
public:
    explicit TFMenu3(QWidget *parent = nullptr);

protected:
    void showGroup(int group) override;

private:
    void FormCreate();
    void openDocument(int group, QWidget *title);

    std::array<TitleList *, 4> m_boxes{};
};
