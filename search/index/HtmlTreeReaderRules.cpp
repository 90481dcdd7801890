/*
 * Answers questions about elements from what it is handed, keeping no state: where a search
 * through the open elements must stop, which open element holds a table's rows, and whether an
 * <object> draws its data. The first two look at open elements, the last only at a start tag's
 * attributes, so no order of calls is needed.
 */
#include "search/index/HtmlTreeReaderRules.h"

#include <QString>

namespace HtmlTreeRules {

OpenElements::Roles RolesFor(const OpenElement &e) {
    OpenElements::Roles r;
    const HtmlTag t = e.tag;
    if (e.ns == HtmlNamespace::Html) {
        r.special = TraitsOf(t).special;
        r.endsDefault = IsOneOf(t, {HtmlTag::Applet, HtmlTag::Caption, HtmlTag::Html, HtmlTag::Table, HtmlTag::Td,
                                    HtmlTag::Th, HtmlTag::Marquee, HtmlTag::Object, HtmlTag::Template});
        r.endsListItem = IsOneOf(t, {HtmlTag::Ol, HtmlTag::Ul});
        r.endsButton = t == HtmlTag::Button;
        r.endsTable = IsOneOf(t, {HtmlTag::Html, HtmlTag::Table, HtmlTag::Template});
    } else {
        r.special =
            e.htmlIntegration || e.textIntegration || (e.ns == HtmlNamespace::MathMl && t == HtmlTag::Annotation_xml);
        r.endsDefault = r.special;
    }
    r.endsListSearch =
        r.special && !IsOneOf(t, {HtmlTag::Address, HtmlTag::Div, HtmlTag::P, HtmlTag::Li, HtmlTag::Dd, HtmlTag::Dt});
    // The exemptions above are for HTML elements; a foreign element that shares such a tag takes
    // its answer from its special role alone.
    if (e.ns != HtmlNamespace::Html) {
        r.endsListSearch = r.special;
    }
    return r;
}

// Steps over one row group at most: for a <tbody> the element below it on the stack, otherwise the
// parent itself, and -1 for a negative parent.
int RowHolder(const OpenElements &open, int parent) {
    if (parent < 0) {
        return -1;
    }
    const OpenElement &p = open.at(parent);
    if (p.ns == HtmlNamespace::Html && IsOneOf(p.tag, {HtmlTag::Tbody, HtmlTag::Thead, HtmlTag::Tfoot})) {
        return open.below(parent);
    }
    return parent;
}

bool ObjectShowsItsData(const HtmlStartTag *start) {
    if (!start) {
        return false;
    }
    QString type = start->attribute(u"type").value_or(QStringView()).trimmed().toString().toLower();
    // Parameters are cut off; without a semicolon indexOf gives -1, for which left keeps the whole
    // string.
    type = type.left(type.indexOf(u';')).trimmed();
    // A stated type decides alone: "application/pdf" gives false even with data="a.png".
    if (!type.isEmpty()) {
        // A type the engine draws itself (a picture, a page, a film), not a plugin's.
        return type.startsWith(QLatin1String("image/")) || type.startsWith(QLatin1String("text/")) ||
               type.startsWith(QLatin1String("video/")) || type.startsWith(QLatin1String("audio/")) ||
               type == QLatin1String("application/xhtml+xml") || type == QLatin1String("application/xml");
    }
    QStringView data = start->attribute(u"data").value_or(QStringView()).trimmed();
    if (data.isEmpty()) {
        return false;
    }
    // Without a type the engine loads the address, unless its ending names a plugin's type.
    for (QChar stop : {u'?', u'#'}) {
        // Query and fragment go first, since their dots would mislead lastIndexOf: "a.pdf?v=2.1"
        // must end in "pdf", not "1".
        const qsizetype at = data.indexOf(stop);
        if (at >= 0) {
            data = data.left(at);
        }
    }
    const qsizetype dot = data.lastIndexOf(u'.');
    const QString ending = dot < 0 ? QString() : data.mid(dot + 1).toString().toLower();
    return ending != QLatin1String("pdf") && ending != QLatin1String("swf") && ending != QLatin1String("spl");
}

} // namespace HtmlTreeRules
