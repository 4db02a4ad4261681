// The vocabulary: every text the game shows of its own (battle messages, shop
// and inn messages, command names, stat names, save and end texts). Every
// field is a string that is always written, also when empty.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "core/storage/Catalog.h"

namespace tessaly {

// One text of the vocabulary: its chunk ID, its field name, the caption under
// which the "Terms" page edits it and that page's length limit (empty caption
// and 0 for texts the page does not show).
struct VocabularyTerm {
  int chunkId;
  const char* name;
  const char* caption;
  int maxLength;
};

// All texts in chunk-ID order.
std::span<const VocabularyTerm> VocabularyTerms();

class TLcfVocabulary;

// The eleven messages of one shop type, stored under consecutive chunk IDs.
class TLcfVocabularyShop {
 public:
  enum Message {
    kChooseAction,
    kChooseActionAgain,
    kBuy,
    kSell,
    kCancel,
    kPurchasing,
    kNumberToBuy,
    kPurchaseDone,
    kItemToSell,
    kNumberToSell,
    kSaleDone,
    kMessageCount
  };
  TLcfVocabularyShop(TLcfVocabulary& vocabulary, int firstChunk)
      : vocabulary_(&vocabulary), first_(firstChunk) {}
  ByteString& operator[](Message message) const;

 private:
  TLcfVocabulary* vocabulary_;
  int first_;
};

// The five messages of one inn type.
class TLcfVocabularyInn {
 public:
  enum Message { kChoiceBefore, kChoiceMiddle, kChoiceAfter, kStay, kLeave, kMessageCount };
  TLcfVocabularyInn(TLcfVocabulary& vocabulary, int firstChunk)
      : vocabulary_(&vocabulary), first_(firstChunk) {}
  ByteString& operator[](Message message) const;

 private:
  TLcfVocabulary* vocabulary_;
  int first_;
};

class TLcfVocabulary final : public TCatalogBaseItem {
 public:
  static constexpr int kLastChunk = 153;

  TLcfVocabulary() { ResetFields(); }
  const RecordSchema& Schema() const override;

  // The text stored under a chunk ID (an ID that names no text has an unused slot).
  ByteString& Text(int chunkId) { return texts_.at(static_cast<size_t>(chunkId)); }
  const ByteString& Text(int chunkId) const { return texts_.at(static_cast<size_t>(chunkId)); }

  // Shop type 0, 1, 2 (A, B, C) and inn type 0, 1 (A, B); nothing for other types.
  std::optional<TLcfVocabularyShop> Shop(int type);
  std::optional<TLcfVocabularyInn> Inn(int type);

  template <int Id>
  static void* TextAddress(TCatalogBaseItem* record) {
    return &static_cast<TLcfVocabulary*>(record)->texts_[Id];
  }

 private:
  std::array<ByteString, kLastChunk + 1> texts_;
};

}  // namespace tessaly
