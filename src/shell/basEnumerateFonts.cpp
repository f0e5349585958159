/*
 * Gathers the installed fonts into a run-wide count and list, which the display's enumeration
 * fills one callback at a time, and lets callers queue collections that are made only when first
 * read. DeferCollection queues a Collection, and Collected drains the queue in order up to the one
 * asked for. Each Collect runs a full enumeration into the shared list before copying it out.
 */
#include "shell/basEnumerateFonts.h"
#include "runtime/Numeric.h"
#include "runtime/RuntimeError.h"
#include <deque>

namespace basEnumerateFonts {

int16_t EnumFontCount = 0;
QVector<FontEntry> EnumFontList;

int16_t GetFontCount() { return EnumFontCount; }

QVector<FontEntry> GetFonts() {
    if (EnumFontCount <= 0) rt::Raise(rt::errSubscript);
    EnumFontList.resize(EnumFontCount);
    return EnumFontList;
}

int32_t EnumFontsProc(const platform::LogFontRecord& logFont, int32_t fontType) {
    try {
        // Grow on demand, 400 entries beyond the current count, keeping what is there.
        if (EnumFontList.size() <= EnumFontCount) EnumFontList.resize(EnumFontCount + 401);
        FontEntry& e = EnumFontList[EnumFontCount];
        e.LogFont = logFont;
        e.FontType = fontType;
        EnumFontCount = rt::AddInt16(EnumFontCount, 1);
        return EnumFontCount;
    } catch (const rt::RuntimeError&) {
        EnumFontCount = 0;
        return 0;
    }
}

namespace {

std::deque<std::shared_ptr<Collection>>& Queued() {
    static std::deque<std::shared_ptr<Collection>> queued;
    return queued;
}

void Collect(Collection& c) {
    platform::Display().EnumFonts([](const platform::LogFontRecord& lf, int32_t type) { return EnumFontsProc(lf, type); });
    try {
        c.list = GetFonts();
    } catch (const rt::RuntimeError&) {
        // Nothing was collected after all (the fonts went, or the count overflowed): an empty list.
        c.list.clear();
    }
    c.count = GetFontCount();
    c.collected = true;
}

}  // namespace

std::shared_ptr<Collection> DeferCollection() {
    if (EnumFontCount <= 0 && Queued().empty()) {
        bool any = false;
        platform::Display().EnumFonts([&any](const platform::LogFontRecord&, int32_t) {
            any = true;
            return 0;  // one is enough
        });
        if (!any) rt::Raise(rt::errSubscript);
    }
    auto collection = std::make_shared<Collection>();
    Queued().push_back(collection);
    return collection;
}

const Collection& Collected(const std::shared_ptr<Collection>& collection) {
    // A collection that is no longer queued and was never made, as after ResetForTests, drains the
    // queue and comes back empty.
    while (!collection->collected && !Queued().empty()) {
        const std::shared_ptr<Collection> next = Queued().front();
        Queued().pop_front();
        Collect(*next);
    }
    return *collection;
}

void ResetForTests() {
    EnumFontCount = 0;
    EnumFontList.clear();
    Queued().clear();
}

}  // namespace basEnumerateFonts
