#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "commandline.h"
#include "results.h"

// The invariants command: its help, for the command table, and its run.
namespace velorin::cli {

// Has no final stop, because manualPage adds one and programHelp may go on with the aliases.
inline constexpr std::string_view kInvariantsSummary = "tous les x tels que T_K(x) = x, de toute longueur";

inline constexpr std::string_view kInvariantsDetails =
    "Écrit, un par ligne et par ordre croissant, tous les entiers positifs x tels que T_K(x) = x, quel\n"
    "que soit leur nombre de chiffres (les invariants digitaux parfaits d'ordre K) ; pour un\n"
    "intervalle A-B, ceux de l'ordre A, puis de A + 1, … jusqu'à B. K = 1 donne 1 à 9.\n"
    "\n"
    "Pourquoi la liste est complète. Soit D le plus grand nombre de chiffres d tel que\n"
    "d·9^K ≥ 10^(d-1). Un nombre de d > D chiffres vaut au moins 10^(d-1) > d·9^K, qui majore son\n"
    "image : aucun invariant n'a plus de D chiffres. T_K ne dépend que du multiensemble des chiffres ;\n"
    "pour chaque longueur d ≤ D, la recherche choisit donc combien le nombre a de 9, puis de 8, …,\n"
    "puis de 1, les zéros complétant les places. Une fois comptés les chiffres au-dessus de c, les\n"
    "sommes encore possibles forment un intervalle, et les premiers chiffres communs à tout\n"
    "l'intervalle appartiennent au nombre : une branche est coupée quand ils contiennent un chiffre\n"
    "au-dessus de c plus souvent qu'il n'a été compté, ou plus de petits chiffres qu'il ne reste de\n"
    "places. Chaque compte de plus resserre l'intervalle, qui fixe d'autres premiers chiffres, qui\n"
    "coupent à leur tour. Un nombre est congru à la somme de ses chiffres modulo 9 : cela fixe la\n"
    "classe du nombre de 2, le dernier compte libre. Rien d'autre n'est écarté, et chaque somme est\n"
    "exacte, quelle que soit sa longueur.\n"
    "\n"
    "Durée estimée : elle double à peu près tous les 14 ordres et demi ; sur 15 cœurs libres,\n"
    "environ 0,6 s × 2^((K - 100)/14,5), soit 0,6 s pour l'ordre 100, 19 s pour 172 et\n"
    "1 min 10 s pour 200, et 15 fois plus sur un seul fil (--threads 1). Les M parts de --part\n"
    "se partagent ce temps.\n"
    "\n"
    "Sur plusieurs machines : --part I/M ne cherche que la I-ième de M parts fixes et disjointes\n"
    "des sous-arbres de chaque ordre, les mêmes quel que soit le nombre de fils ; les sorties des\n"
    "parts 1/M à M/M, réunies par « sort -n -u », donnent exactement la liste entière d'un ordre.\n"
    "Une recherche de plus d'une seconde affiche une barre de progression sur la sortie d'erreur\n"
    "quand c'est un terminal.";

// The limit is plain text here, while orderOf checks against kMaxInvariantPower: the two must
// change together.
inline constexpr std::array kInvariantsArguments{
    HelpItem{"ORDRES", "un ordre K ou un intervalle A-B (A au plus B), de 1 à 1000 : 3, 1-200"}};
inline constexpr std::array kInvariantsOptions{OptionId::Threads, OptionId::Part};
// Same names, kinds and order as the calls in writeInvariantRows.
inline constexpr std::array kInvariantsColumns{
    Column{"k", ColumnKind::Count, "l'ordre K"},
    Column{"number", ColumnKind::Number, "l'invariant x, T_K(x) = x"},
    Column{"digits", ColumnKind::Count, "son nombre de chiffres"}};

// One line of the results: the order, the invariant, its number of digits.
struct InvariantRow {
    int k = 0;
    // Decimal text, since an invariant can exceed a 64-bit integer; runInvariants sets digits to
    // its length, so k = 3 with "153" has 3.
    std::string number;
    std::size_t digits = 0;
};

// The rows of one order: as text the numbers, one a line; in the data formats one row each.
void writeInvariantRows(const std::vector<InvariantRow>& rows, Results& out);

} // namespace velorin::cli
