#include "GUI/Elements/GUIElementCaption.h"


#include "GUI/Core/GUI.h"
#include "GUI/Elements/GUIScriptValues.h"
#include "GUI/Library/Services.h"
#include "GUI/Script/GUIParser.h"
#include "GUI/Variables/GUIVariable.h"
#include "GUI/Variables/GUIVariableFloat.h"
#include "GUI/Variables/GUIVariableInteger.h"
#include "GUI/Variables/GUIVariableString.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"

using GUIScriptValues::is;

namespace {
char captionBuffer[GUIElementCaption::mBUFFER_SIZE];

// Conversion specifications longer than this are not real ones; refused as a bad format.
const int kMaxConversionLength = 32;

// A conversion from '%' up to and including `letter` that is safe to hand one value of the
// letter's type: only flags, width and precision may stand between ('l' only before f, where it
// has no effect). Anything else, '*' or a second conversion for example, would make the
// formatter read arguments that are not there.
bool isSafeConversion(const char* percent, const char* letter) {
    if (letter - percent >= kMaxConversionLength) return false;
    for (const char* c = percent + 1; c < letter; ++c) {
        const char ch = *c;
        if (ch == '-' || ch == '+' || ch == ' ' || ch == '#' || ch == '.') continue;
        if (ch >= '0' && ch <= '9') continue;
        if (ch == 'l' && *letter == 'f') continue;
        return false;
    }
    return true;
}

// Only 199 characters of a formatted parameter are kept, so a field width or precision above
// that is taken as 199: asking the C formatter for billions of digits or padding costs gigabytes
// and seconds for characters that are cut anyway. (A right-justified value then shows at the
// end of its 199 characters instead of being pushed out of them.)
const unsigned kMaxFieldSize = GUIElementCaption::mPIECE_SIZE - 1;

// Copies the conversion from '%' up to and including its letter (`length` characters, which
// isSafeConversion bounded) into `out`, with every width or precision above kMaxFieldSize
// written as kMaxFieldSize. Never longer than the original. True when something was capped.
bool copyCappedConversion(const char* percent, size_t length, char* out) {
    bool capped = false;
    const char* end = percent + length;
    for (const char* c = percent; c < end;) {
        if (*c < '0' || *c > '9') {
            *out++ = *c++;
            continue;
        }
        // Leading zeros stay: right after the flags they are the zero-padding flag.
        while (c < end && *c == '0') *out++ = *c++;
        const char* digits = c;
        unsigned value = 0;
        for (; c < end && *c >= '0' && *c <= '9'; ++c) {
            if (value <= kMaxFieldSize) value = value * 10 + static_cast<unsigned>(*c - '0');
        }
        if (value > kMaxFieldSize) {
            capped = true;
            out += safe_snprintf(out, 4, "%u", kMaxFieldSize);
        } else {
            memcpyx(out, digits, static_cast<size_t>(c - digits));
            out += c - digits;
        }
    }
    *out = '\0';
    return capped;
}

// Appends `count` characters of `source` to the buffer holding `used` characters, within `size`.
size_t appendText(char* buffer, size_t used, size_t size, const char* source, size_t count) {
    if (used + 1 >= size) return used;
    if (count > size - 1 - used) count = size - 1 - used;
    memcpyx(buffer + used, source, count);
    used += count;
    buffer[used] = '\0';
    return used;
}
}  // namespace

GUIElementCaption::~GUIElementCaption() { clear(); }

void GUIElementCaption::clear() {
    capReported = false;
    freex(text);
    text = nullptr;
    for (int i = 0; i < paramCount; ++i) freex(const_cast<char*>(params[i].getName()));
    freex(params);
    params = nullptr;
    paramCount = paramCapacity = 0;
}

void GUIElementCaption::addParam(const char* variableName) {
    if (paramCount == paramCapacity) {
        const int capacity = paramCapacity + 4;
        const size_t bytes = sizeof(GUIVariableLink) * static_cast<size_t>(capacity);
        params = static_cast<GUIVariableLink*>(params ? reallocx(params, bytes) : mallocx(bytes, "GUI::New"));
        paramCapacity = capacity;
    }
    new (&params[paramCount]) GUIVariableLink(strdupx(variableName));
    ++paramCount;
}

bool GUIElementCaption::parse() {
    if (parsed) return false;
    clear();
    GUIParser* parser = gui->getParser();
    const char* token;
    while ((token = parser->getNextToken()) && !is(token, "END")) {
        if (is(token, "TEXT")) {
            token = parser->getNextToken();
            if (token) {
                freex(text);
                text = strdupx(token);
            }
        }
        if (is(token, "PARAMS")) {
            while ((token = parser->getNextToken()) && !is(token, "END")) addParam(token);
        }
        if (!token) break;
    }
    parsed = true;
    return true;
}

bool GUIElementCaption::isDirty() {
    if (dirty) return true;
    for (int i = 0; i < paramCount; ++i) {
        GUIVariable* variable = params[i].resolve(gui);
        if (variable && variable->Modified()) return true;
    }
    return false;
}

const char* GUIElementCaption::badFormat() {
    services.consolePrintf("Bad caption format string.\n");
    return text ? text : "";
}

const char* GUIElementCaption::format() {
    char* out = captionBuffer;
    const char* source = text ? text : "";

    if (paramCount == 0) {
        size_t length = safe_strncpy(out, source, mBUFFER_SIZE);
        // Trailing white space goes; the first character always stays.
        while (length > 1 && isspacex(static_cast<unsigned char>(out[length - 1]))) --length;
        out[length] = '\0';
        return out;
    }

    out[0] = '\0';
    size_t used = 0;
    const char* cursor = source;
    for (int i = 0; i < paramCount; ++i) {
        GUIVariable* variable = params[i].resolve(gui);
        if (!variable) continue;  // its conversion is left for the next parameter
        char letter;
        switch (params[i].getKind(gui)) {
            case GUIVariableLink::FLOAT: letter = 'f'; break;
            case GUIVariableLink::INTEGER: letter = 'd'; break;
            case GUIVariableLink::STRING: letter = 's'; break;
            default: continue;  // no conversion fits: treated like a missing variable
        }

        const char* percent = strchrx(cursor, '%');
        while (percent && percent[1] == '%') {
            cursor = percent + 2;  // the pair and the text before it are not output
            percent = strchrx(cursor, '%');
        }
        if (!percent) return badFormat();
        const char* conversion = strchrx(percent, letter);
        if (!conversion || !isSafeConversion(percent, conversion)) return badFormat();

        // The piece is the literal text before the '%' and the converted value, at most 199
        // characters together, as if the whole segment had been formatted at once.
        char piece[mPIECE_SIZE];
        size_t pieceLength = appendText(piece, 0, sizeof(piece), cursor,
                                        static_cast<size_t>(percent - cursor));
        piece[pieceLength] = '\0';
        char conversionText[kMaxConversionLength + 1];
        const size_t conversionLength = static_cast<size_t>(conversion - percent) + 1;
        if (copyCappedConversion(percent, conversionLength, conversionText) && !capReported) {
            // Said once per caption, not at every change of its variables.
            capReported = true;
            services.consolePrintf("Caption \"%s\": a width or precision above %u is taken as %u.\n", source,
                                   kMaxFieldSize, kMaxFieldSize);
        }
        char* valueOut = piece + pieceLength;
        const size_t room = sizeof(piece) - pieceLength;
        switch (letter) {
            case 'f':
                safe_snprintf(valueOut, room, conversionText,
                         static_cast<double>(static_cast<GUIVariableFloat*>(variable)->getCurrentValue()));
                break;
            case 'd':
                safe_snprintf(valueOut, room, conversionText,
                         static_cast<GUIVariableInteger*>(variable)->getCurrentValue());
                break;
            default:
                safe_snprintf(valueOut, room, conversionText,
                         static_cast<GUIVariableString*>(variable)->getCurrentValue());
                break;
        }
        used = appendText(out, used, mBUFFER_SIZE, piece, strlenx(piece));
        cursor = conversion + 1;
    }

    // The rest is formatted without a value: "%%" becomes "%". Any other '%' is kept as it is,
    // since a conversion here would read a value that is not there.
    while (*cursor) {
        const char* percent = strchrx(cursor, '%');
        if (!percent) {
            used = appendText(out, used, mBUFFER_SIZE, cursor, strlenx(cursor));
            break;
        }
        used = appendText(out, used, mBUFFER_SIZE, cursor, static_cast<size_t>(percent - cursor) + 1);
        cursor = percent[1] == '%' ? percent + 2 : percent + 1;
    }
    return out;
}
