// Expected standard output of whole runs, spelled out byte for byte.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace prosta::testing {

inline const std::string kPromptXA = "Podaj wspolrzedna X punktu A: \r\n";
inline const std::string kPromptYA = "Podaj wspolrzedna Y punktu A: \r\n";
inline const std::string kPromptXB = "Podaj wspolrzedna X punktu B: \r\n";
inline const std::string kPromptYB = "Podaj wspolrzedna Y punktu B: \r\n";
inline const std::string kPromptLength = "Podaj pomierzona dlugosc odcinka AB: \r\n";
inline const std::string kPromptCount = "Podaj ilosc szukanych punktow: \r\n";
inline const std::string kClosingPrompt = "*Nacisnij Enter, aby wyjsc z programu*";

// Everything up to and including the two empty lines after the count.
inline std::string Preamble() {
  return kPromptXA + kPromptYA + "\r\n" + kPromptXB + kPromptYB + "\r\n" + kPromptLength + "\r\n" +
         kPromptCount + "\r\n\r\n";
}

inline std::string DistancePrompt(int pointNumber) {
  return "Podaj pomierzona dlugosc od punktu poczatkowego A do punktu posilkowego " +
         std::to_string(pointNumber) + ": \r\n";
}

// One pass: the distance prompt, its empty line, the heading, X and Y as written, four empty lines.
inline std::string Pass(int pointNumber, const std::string& x, const std::string& y) {
  return DistancePrompt(pointNumber) + "\r\n" + "Wspolrzedne punktu posilkowego " +
         std::to_string(pointNumber) + " na prostej: \r\n" + "X= " + x + "m\r\n" + "Y= " + y + "m\r\n" +
         "\r\n\r\n\r\n\r\n";
}

// A whole normal run whose points are written as given.
inline std::string NormalRun(const std::vector<std::pair<std::string, std::string>>& points) {
  std::string text = Preamble();
  int number = 1;
  for (const auto& [x, y] : points) text += Pass(number++, x, y);
  return text + "\r\n\r\n\r\n\r\n" + kClosingPrompt;
}

}  // namespace prosta::testing
