// The songs picker's list: a table filled from the top with a separator line that stays at the
// top of its content and one under the last song.
#pragma once

#include "core/ui/TableViewExt.h"

class SongsHandler;
class SongsPicker;

class SongsTable : public TableViewExt {
public:
    static constexpr float kTopInset = -30.f;
    static constexpr int kTopLineTag = 7001;
    static constexpr int kBottomLineTag = 7002;

    // Autoreleased; the table owns its handler. Null when it cannot be built.
    static SongsTable* create(SongsPicker* picker, const engine::Size& size);
    // Puts the separators back at the top and the bottom of the content.
    void placeSeparators();
    SongsHandler* getHandler() const { return m_pHandler; }
    ~SongsTable() override;

private:
    SongsTable() = default;
    SongsHandler* m_pHandler = nullptr;             // owned
};
