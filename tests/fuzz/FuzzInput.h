// Takes a fuzz input apart: a few selector bytes first, then texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : m_pData(data), m_nSize(size) {}

    uint8_t byte() { return m_nAt < m_nSize ? m_pData[m_nAt++] : 0; }
    // The rest up to the next `separator` byte (consumed), or to the end.
    std::string part(char separator) {
        std::string out;
        while (m_nAt < m_nSize && static_cast<char>(m_pData[m_nAt]) != separator) out.push_back(static_cast<char>(m_pData[m_nAt++]));
        if (m_nAt < m_nSize) ++m_nAt;
        return out;
    }
    std::string rest() {
        std::string out(reinterpret_cast<const char*>(m_pData + m_nAt), m_nSize - m_nAt);
        m_nAt = m_nSize;
        return out;
    }
    bool empty() const { return m_nAt >= m_nSize; }

private:
    const uint8_t* m_pData;
    size_t m_nSize;
    size_t m_nAt = 0;
};
