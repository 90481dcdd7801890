#include "report/ReportObject.h"

namespace {

char16_t asciiLower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c;
}

} // namespace

bool ReportObject::hasName(QStringView name) const {
    // Only ASCII letters fold: "İ" and "i" stay different, as the engine's name lookup has it.
    if (name.size() != m_name.size()) {
        return false;
    }
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (asciiLower(name[i].unicode()) != asciiLower(m_name[i].unicode())) {
            return false;
        }
    }
    return true;
}
