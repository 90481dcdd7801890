#pragma once

#include <QStringView>

/// A named character reference found at the start of a text: how many characters of the text it
/// takes (0 when none) and the one or two characters it stands for (`second` 0 when one).
struct NamedReferenceMatch {
    int length = 0;
    char32_t first = 0;
    char32_t second = 0;
    /// True when the name ends with ";" (the legacy names of the table may stand without it).
    bool terminated = false;
};

/// The longest name of the HTML standard's table of named character references that `text` starts
/// with, as the standard's tokenizer reads it after "&":
///   MatchNamedReference(u"scedil;ərt") #=> {7, U+015F}      MatchNamedReference(u"notit;") #=> {3, U+00AC}
///   MatchNamedReference(u"ampx")        #=> {3, U+0026}      MatchNamedReference(u"foo;")   #=> {0}
NamedReferenceMatch MatchNamedReference(QStringView text);

/// The character a numeric character reference stands for, by the standard's rules: 0, surrogates
/// and numbers past U+10FFFF give U+FFFD, and 0x80 to 0x9F the windows-1252 characters they meant.
///   NumericReferenceCharacter(0x259) #=> U+0259 'ə'   NumericReferenceCharacter(0x80) #=> U+20AC '€'
///   NumericReferenceCharacter(0)     #=> U+FFFD
char32_t NumericReferenceCharacter(quint64 number);

/// How many names the table holds (2,231 in the standard).
int NamedReferenceCount();
