/*
 * Holds the frame's whole menu as a constant tree, built on the first call of Menu100() and handed
 * out by reference. Three small helpers make the three node shapes, so that a node's id and
 * children alone tell a reader of the tree what it is.
 */
#include "app/menu_100.h"

#include "dialogs/maintenance_tasks.h"

namespace meron {

namespace {

// The node stores the pointers, not copies, so text and keys must be string literals or live as
// long as the menu. An ampersand in the text marks the mnemonic letter. Null `keys` means the
// command has no accelerator.
MenuNode item(const char* text, int id, const char* keys = nullptr) {
  return MenuNode{text, id, {}, keys};
}
MenuNode separator() { return MenuNode{"", 0, {}}; }
// A popup carries id 0 like a separator and differs from it only by its children, so an empty
// child list would turn it into a separator.
MenuNode popup(const char* text, std::vector<MenuNode> children) {
  return MenuNode{text, 0, std::move(children)};
}

}  // namespace

// The order of the top-level entries matters: kWindowMenuPosition is 8, and counting from 0 the
// entry with the cascade and tile commands is the ninth, so an entry added or removed before it
// means changing that constant too. Number 119 stands at the top level as a plain command, so code
// that walks the tree must not expect only popups there. MainFrame keeps its actions and handlers
// in maps keyed by id, which leaves room for one entry per number; each id therefore appears once.
// Some ids written here as numbers, such as 24337, also have constants in the header, and the two
// must agree.
const std::vector<MenuNode>& Menu100() {
  static const std::vector<MenuNode> menu = {
      popup("&Meron",
            {item("&Ustawienia...", 101), item("&Aliasy...", 146), separator(),
             item("K&onto użytkownika", 118), separator(), item("&Koniec", 24340, "Alt+F4")}),
      popup("&Spółki",
            {item("&Prezentacja spółki", 106), separator(), item("&Nowa...", 102),
             popup("&Edycja",
                   {item("&Emisja akcji...", 105), item("&Split akcji...", 107),
                    item("&Wypłata dywidendy...", 108), item("&Akcje w obrocie...", 109),
                    item("&Zmiana nazwy...", 104), separator(), item("&Kasowanie spółki...", 110),
                    item("Zejście z &parkietu...", 111)}),
             separator(), item("&Kolejność spółek...", 103), separator(),
             popup("P&rawa poboru",
                   {item("&Wejscie na parkiet...", 112), item("&Zejście z parkietu...", 113)}),
             separator(),
             popup("Dane &finansowe", {item("Dane &Miesięczne", 148), item("Dane &Kwartalne", 149),
                                       item("Dane &Półroczne", 150), separator(),
                                       item("&Import...", 174), item("&Export...", 175)})}),
      popup("S&esje", {item("&Import sesji...", 147),
                       item("Import notowań &dziennych...", kCommandDailyImport), separator(),
                       item("&Nowa...", 114), item("&Edycja...", 117), separator(),
                       item("&Export do arkusza...", 155), separator(), item("&Kasowanie...", 116),
                       separator(), item("&Lista sesji", 115)}),
      item("Ta&bela!", 119),
      popup("A. Tec&hniczna",
            {item("&Cena i Obrót", 120), item("&Skala logarytmiczna", 126),
             popup("&Wykres okresowy",
                   {item("&Linie", 134), item("&Acc/Dst", 135), item("&Oscylator Chaikina", 136)}),
             item("&PF", 145), separator(),
             popup("&Analiza rynku",
                   {item("A/&D Line", 133),
                    popup("&Analiza obrotu",
                          {item("&Tabela", 140), item("&Obrot", 141), item("% o&brotu giełdy", 142),
                           item("% a&kcji", 143), item("% ak&cji w obrocie", 144)}),
                    item("&Zlecenia", 137), separator(), item("&Tabela zmian", 138),
                    item("&Wykres zmian", 139)}),
             popup("Ws&kaźniki",
                   {item("&Wskaźnik zmian", 121), item("&MACD", 125), item("W&skaźnik B-K", 127),
                    item("Ws&tęga Bollingera", 122), item("Ś&rednie ruchome", 124),
                    item("Ws&kaźnik wyk/wyp", 128), item("Wskaźnik RS&I", 131),
                    item("Wskaźnik O&BV", 129), item("P&VI / NVI", 123), item("Wsk&aźnik RS", 130),
                    item("&Porównanie spółek", 132)})}),
      popup(
          "A. &Fundamentalna",
          {item("P/&E", 157), item("&Wartość akcji", 159), item("&Stopa zwrotu", 160), separator(),
           item("&Dynamika wyników", 178), separator(), item("Dane &miesięczne", 151),
           item("Dane &kwartalne", 153), item("Dane &półroczne", 156)}),
      popup("&Przedsiębiorstwa",
            {item("Rentowność &sprzedaży", 162), item("Rentowność &kapitału", 161),
             item("&Płynność", 167), item("&Cykliczność", 168), item("&Ocena zadłużenia", 166),
             item("&Zdolność do obsługi długu", 170), item("&Analiza długu", 169)}),
      popup("B&anki", {item("Rentowność &dochodów", 163), item("Rentowność &kapitału", 164),
                       item("&Struktura dochodowa bilansu", 165)}),
      popup("&Okienka",
            {item("&Kaskada", 24337, "Shift+F5"), item("&Sąsiadująco", 24336, "Shift+F4"),
             item("&Uporządkuj ikony", 24335), item("&Zamknij wszystkie", 24338)}),
      popup("Po&moc", {item("&Pomoc okienka", 172), separator(), item("&Spis treści", 171),
                       item("P&rzewodnik", 177), item("Pierwszy &krok", 176), separator(),
                       item("&O programie...", 100)}),
  };
  // The tree is never changed or freed while the program runs, so callers may keep pointers to its
  // nodes and texts.
  return menu;
}

}  // namespace meron
