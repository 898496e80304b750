#pragma once
// Sub-commands of snapdoll-save that live outside main.cpp. Each takes the words after the
// sub-command's name and returns the program's exit code; errors go to standard error.
#include <string>
#include <vector>

// text-encrypt NAME [--data-dir DIR] < text: stores standard input as the encrypted text file NAME.
int RunTextEncrypt(const std::vector<std::string>& args);
// text-decrypt NAME [--data-dir DIR]: prints the text of the encrypted text file NAME.
int RunTextDecrypt(const std::vector<std::string>& args);
