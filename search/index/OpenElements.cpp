#include "search/index/OpenElements.h"

#include <algorithm>

std::vector<int> &OpenElements::byName(int name) {
    if (size_t(name) >= m_byName.size()) {
        m_byName.resize(size_t(name) + 1);
    }
    return m_byName[size_t(name)];
}

int OpenElements::push(const OpenElement &element, const Roles &roles) {
    ++m_version;
    const int index = int(m_stack.size());
    m_stack.push_back(element);
    m_stack.back().alive = true;
    m_roles.push_back(roles);
    byName(element.name).push_back(index);
    if (roles.special) {
        m_special.push_back(index);
    }
    if (roles.endsListSearch) {
        m_specialOther.push_back(index);
    }
    if (element.ns == HtmlNamespace::Html) {
        m_html.push_back(index);
    }
    if (roles.endsDefault || roles.endsListItem) {
        m_boundary[int(Scope::ListItem)].push_back(index);
    }
    if (roles.endsDefault || roles.endsButton) {
        m_boundary[int(Scope::Button)].push_back(index);
    }
    if (roles.endsDefault) {
        m_boundary[int(Scope::Default)].push_back(index);
    }
    if (roles.endsTable) {
        m_boundary[int(Scope::Table)].push_back(index);
    }
    return index;
}

void OpenElements::dropIndex(std::vector<int> &indices, int index) {
    // An index leaves its lists when its element is popped or removed; it is then the last of each
    // list that still holds it, since everything above it has left already.
    if (!indices.empty() && indices.back() == index) {
        indices.pop_back();
    }
}

void OpenElements::pop() {
    if (m_stack.empty()) {
        return;
    }
    ++m_version;
    const int index = int(m_stack.size()) - 1;
    const OpenElement &top = m_stack.back();
    dropIndex(byName(top.name), index);
    dropIndex(m_special, index);
    dropIndex(m_specialOther, index);
    dropIndex(m_html, index);
    for (std::vector<int> &b : m_boundary) {
        dropIndex(b, index);
    }
    m_stack.pop_back();
    m_roles.pop_back();
    // Dead elements that are now on top go with it, so that the current node is always live.
    while (!m_stack.empty() && !m_stack.back().alive) {
        m_stack.pop_back();
        m_roles.pop_back();
    }
}

void OpenElements::remove(int index) {
    if (index < 0 || index >= int(m_stack.size()) || !m_stack[size_t(index)].alive) {
        return;
    }
    if (index == int(m_stack.size()) - 1) {
        pop();
        return;
    }
    // Its entries leave every list at once; they sit near the end of each, as the element is usually
    // close to the top, so the search runs from the end.
    ++m_version;
    OpenElement &element = m_stack[size_t(index)];
    const Roles &roles = m_roles[size_t(index)];
    element.alive = false;
    auto erase = [index](std::vector<int> &v) {
        const auto it = std::find(v.rbegin(), v.rend(), index);
        if (it != v.rend()) {
            v.erase(std::next(it).base());
        }
    };
    erase(byName(element.name));
    if (roles.special) {
        erase(m_special);
    }
    if (roles.endsListSearch) {
        erase(m_specialOther);
    }
    if (element.ns == HtmlNamespace::Html) {
        erase(m_html);
    }
    if (roles.endsDefault || roles.endsListItem) {
        erase(m_boundary[int(Scope::ListItem)]);
    }
    if (roles.endsDefault || roles.endsButton) {
        erase(m_boundary[int(Scope::Button)]);
    }
    if (roles.endsDefault) {
        erase(m_boundary[int(Scope::Default)]);
    }
    if (roles.endsTable) {
        erase(m_boundary[int(Scope::Table)]);
    }
}

int OpenElements::currentIndex() const {
    return int(m_stack.size()) - 1;
}

int OpenElements::below(int index) const {
    for (int i = index - 1; i >= 0; --i) {
        if (m_stack[size_t(i)].alive) {
            return i;
        }
    }
    return -1;
}

int OpenElements::topmost(int name) const {
    if (size_t(name) >= m_byName.size() || m_byName[size_t(name)].empty()) {
        return -1;
    }
    return m_byName[size_t(name)].back();
}

int OpenElements::topmostSpecial() const {
    return m_special.empty() ? -1 : m_special.back();
}

int OpenElements::topmostListSearchEnd() const {
    return m_specialOther.empty() ? -1 : m_specialOther.back();
}

int OpenElements::topmostHtml() const {
    return m_html.empty() ? -1 : m_html.back();
}

int OpenElements::boundary(Scope scope) const {
    const std::vector<int> &b = m_boundary[int(scope)];
    return b.empty() ? -1 : b.back();
}

bool OpenElements::inScope(int name, Scope scope) const {
    const int index = topmost(name);
    return index >= 0 && index >= boundary(scope);
}
