# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the size and SHA-256 of the place-name dictionary into DICTIONARY.sum,
# beside it: the reader loads only the file that the build made, as MeCab
# trusts the file it maps and dies on a damaged one.
file(SIZE "${DICTIONARY}" size)
file(SHA256 "${DICTIONARY}" hash)
file(WRITE "${DICTIONARY}.sum" "${size} ${hash}\n")
