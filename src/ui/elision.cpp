#include "ui/elision.h"

namespace elision {
namespace {

bool ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString Ends(std::string_view utf8, qsizetype ends) {
  if (utf8.size() <= static_cast<std::size_t>(2 * ends + 1)) return FromUtf8(utf8);
  // The byte after the first `ends` characters, and the first byte of the last `ends`.
  std::size_t head = 0;
  for (qsizetype chars = 0; head < utf8.size(); ++head) {
    if (ContinuationByte(utf8[head])) continue;
    if (chars == ends) break;
    ++chars;
  }
  std::size_t tail = utf8.size();
  for (qsizetype chars = 0; chars < ends && tail > head;)
    if (!ContinuationByte(utf8[--tail])) ++chars;
  // Nothing or one character between the ends: the whole text is as short.
  std::size_t middle = 0;
  for (std::size_t at = head; at < tail && middle < 2; ++at) middle += !ContinuationByte(utf8[at]);
  if (middle < 2) return FromUtf8(utf8);
  return FromUtf8(utf8.substr(0, head)) + QChar(kMark) + FromUtf8(utf8.substr(tail));
}

QString Ends(QStringView text) {
  if (text.size() <= 2 * kEnds + 1) return text.toString();
  qsizetype head = kEnds, tail = text.size() - kEnds;
  if (text[head - 1].isHighSurrogate()) --head;  // never half a character
  if (text[tail].isLowSurrogate()) ++tail;
  return text.left(head).toString() + QChar(kMark) + text.mid(tail).toString();
}

}  // namespace elision
