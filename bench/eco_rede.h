// Two machines on one share (scripts/check-share --eco=A on one, --eco=B on the other, at the
// same time): a record appended on one must be found by a seek on the other at once. On a
// network file system each machine caches the files on its own; a share, or a build of the
// engine, that let a machine seek in what it cached before another machine's append would let
// a CPF registered on one machine go unfound on the other, and be registered twice.
//
// The two sides take turns on a scratch table ECO.DBF (indexed on CPF) in the folder: A
// appends key 1, B seeks until it finds it and appends key 2, A seeks until it finds 2 and
// appends 3, and so on. Each side times how long it waited for the other's key after its own
// append (the exchange's round trip, both sides' polling included): over kLimite counts as not
// seen at once, the way a client serving a stale cache until its attributes time out (seconds)
// would show. At the end both check that the table holds every key once and its index agrees;
// B appends one more key, and A removes the table once it sees it. Start A first: it makes the
// table anew, and B waits for it.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "rt/db/table.h"

namespace bench {

class EcoRede {
 public:
  EcoRede(std::string pasta, char lado)
      : dbf_(pasta + "/ECO.DBF"), cdx_(pasta + "/ECO"), lado_(lado), meu_(lado == 'A' ? 1 : 0) {}

  bool roda() {
    if (lado_ == 'A') {
      std::error_code ec;
      std::filesystem::remove(cdx_ + ".CDX", ec);
      if (!rt::db::Table::create(dbf_, {{"CPF", 'C', 11, 0}, {"LADO", 'C', 1, 0}}, rt::db::CreateMode::kReplace))
        return falha("the table could not be made");
    }
    auto t = abre();
    if (!t) return falha("the table could not be opened: " + t.status().message());
    rt::db::Table& tab = **t;
    std::vector<double> esperas;
    for (int k = 1; k <= kTrocas + 1; ++k) {
      const bool minha = k % 2 == meu_;
      const bool ultima = k == kTrocas + 1;  // B's, once it has checked the table
      if (ultima && !confere(tab)) return false;
      if (minha) {
        if (!tab.appendBlank() || !tab.put("CPF", chave(k)) || !tab.put("LADO", std::string(1, lado_)) || !tab.unlock())
          return falha("append of key " + std::to_string(k) + " failed");
        continue;
      }
      // The first wait is for the other side to start; the rest are exchanges.
      const bool primeira = k <= 2;
      const auto limite = primeira ? std::chrono::seconds(120) : std::chrono::seconds(10);
      const auto inicio = std::chrono::steady_clock::now();
      for (;;) {
        if (!tab.seek(chave(k))) return falha("seek failed: " + tab.status().message());
        if (tab.found()) break;
        if (std::chrono::steady_clock::now() - inicio > limite)
          return falha("the other machine's key " + std::to_string(k) + " was not found in " +
                       std::to_string(limite.count()) + " s");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
      if (!primeira && !ultima) esperas.push_back(ms);
    }
    if (!tab.close()) return falha("the table could not be closed");
    if (lado_ == 'A') {
      std::error_code ec;
      std::filesystem::remove(dbf_, ec);
      std::filesystem::remove(cdx_ + ".CDX", ec);
    }
    std::sort(esperas.begin(), esperas.end());
    const double p50 = esperas.empty() ? 0 : esperas[esperas.size() / 2];
    const double maximo = esperas.empty() ? 0 : esperas.back();
    if (maximo > kLimiteMs) {
      std::printf("echo %c: FAILED: an append of the other machine was found only after %.0f ms (p50 %.1f ms)\n", lado_,
                  maximo, p50);
      return false;
    }
    std::printf("echo %c: ok, each append of the other machine found at once (%zu exchanges, p50 %.1f ms, max %.1f ms)\n",
                lado_, esperas.size(), p50, maximo);
    return true;
  }

 private:
  static constexpr int kTrocas = 201;  // keys appended by both sides together (the last A's)
  static constexpr double kLimiteMs = 2000;  // a stale cache is served for seconds

  static std::string chave(int k) { return std::to_string(10000000000LL + k); }

  rt::Result<std::unique_ptr<rt::db::Table>> abre() {
    // B waits for A to make the table.
    for (int i = 0;; ++i) {
      auto t = rt::db::Table::open(dbf_, {});
      if (t) {
        if (rt::Status s = (*t)->openIndex(cdx_, "CPF"); !s) return s;
        (*t)->setOrder(1);
        return t;
      }
      if (lado_ == 'A' || t.code() != rt::Error::kNotFound || i >= 1200) return t.status();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }

  // Every key once, in the index and in the table.
  bool confere(rt::db::Table& tab) {
    // B's last key may be there already.
    const std::uint32_t n = tab.recordCount();
    if (n < kTrocas || n > kTrocas + 1) return falha("the table holds " + std::to_string(n) + " records");
    for (int k = 1; k <= kTrocas; ++k) {
      if (!tab.seek(chave(k)) || !tab.found()) return falha("key " + std::to_string(k) + " is missing");
      tab.skip(1);
      if (!tab.status()) return falha("skip failed: " + tab.status().message());
      if (!tab.eof() && tab.getText("CPF") == chave(k)) return falha("key " + std::to_string(k) + " is there twice");
    }
    if (!tab.checkOrder(1)) return falha("the index does not agree with the table");
    return true;
  }

  bool falha(const std::string& porque) {
    std::printf("echo %c: FAILED: %s\n", lado_, porque.c_str());
    return false;
  }

  std::string dbf_, cdx_;
  char lado_;
  int meu_;  // the remainder of this side's keys divided by 2
};

}  // namespace bench
