'use strict';
// The image formats Windows draws, each known by its bytes: what the
// preview, the web images and diagnose() all go by.

// The formats Windows draws in a toast, each known by a header that parses
// as that format's, not by its first bytes alone: a text file that begins
// "BM" or "GIF89a" is no image.
const PNG_SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const startsWith = (bytes, prefix) => bytes.length >= prefix.length && bytes.subarray(0, prefix.length).equals(prefix);

// The signature, then IHDR: 13 bytes of a size above 0, a bit depth and a
// colour type that go together.
function isPng(bytes) {
  if (!startsWith(bytes, PNG_SIGNATURE) || bytes.length < 33) return false;
  if (bytes.readUInt32BE(8) !== 13 || bytes.toString('latin1', 12, 16) !== 'IHDR') return false;
  const [depth, colour] = [bytes[24], bytes[25]];
  const depths = { 0: [1, 2, 4, 8, 16], 2: [8, 16], 3: [1, 2, 4, 8], 4: [8, 16], 6: [8, 16] }[colour];
  return bytes.readUInt32BE(16) > 0 && bytes.readUInt32BE(20) > 0 && depths !== undefined && depths.includes(depth);
}

// Start of image, then segments each of a length within the file up to a
// start of frame or of scan, and the end of image last.
function isJpeg(bytes) {
  if (bytes.length < 4 || bytes[0] !== 0xff || bytes[1] !== 0xd8) return false;
  if (bytes[bytes.length - 2] !== 0xff || bytes[bytes.length - 1] !== 0xd9) return false;
  for (let at = 2; at + 4 <= bytes.length;) {
    const [prefix, marker] = [bytes[at], bytes[at + 1]];
    if (prefix !== 0xff || marker < 0xc0 || marker === 0xff) return false;
    const length = bytes.readUInt16BE(at + 2);
    if (length < 2 || at + 2 + length > bytes.length) return false;
    if ((marker >= 0xc0 && marker <= 0xcf && marker !== 0xc4 && marker !== 0xc8 && marker !== 0xcc) ||
        marker === 0xda) {
      return true;
    }
    at += 2 + length;
  }
  return false;
}

// The version, a logical screen of a size above 0, and the trailer last.
function isGif(bytes) {
  const version = bytes.toString('latin1', 0, 6);
  return (version === 'GIF87a' || version === 'GIF89a') && bytes.length >= 14 &&
    bytes.readUInt16LE(6) > 0 && bytes.readUInt16LE(8) > 0 && bytes[bytes.length - 1] === 0x3b;
}

// The file header's size and pixel offset agree with the file, and the
// information header is one of the sizes Windows writes, of a size above 0.
function isBmp(bytes) {
  if (bytes.length < 26 || bytes.toString('latin1', 0, 2) !== 'BM') return false;
  const informationSize = bytes.readUInt32LE(14);
  if (![12, 40, 52, 56, 64, 108, 124].includes(informationSize)) return false;
  const pixels = bytes.readUInt32LE(10);
  if (bytes.readUInt32LE(2) !== bytes.length || pixels < 14 + informationSize || pixels >= bytes.length) return false;
  const [width, height] = informationSize === 12
    ? [bytes.readUInt16LE(18), bytes.readUInt16LE(20)] : [bytes.readInt32LE(18), bytes.readInt32LE(22)];
  return width > 0 && height !== 0;
}

const FORMATS = [['image/png', isPng], ['image/jpeg', isJpeg], ['image/gif', isGif], ['image/bmp', isBmp]];
const imageType = (bytes) => FORMATS.find(([, parses]) => parses(bytes))?.[0] ?? null;

// How the image files Windows draws as an application's icon begin, when
// only their start is read: PNG's signature, JPEG's start of image and first
// marker, GIF's and BMP's signatures, an .ico's reserved word, type 1 and at
// least one image.
const ICON_STARTS = [
  (bytes) => startsWith(bytes, PNG_SIGNATURE),
  (bytes) => bytes[0] === 0xff && bytes[1] === 0xd8 && bytes[2] === 0xff,
  (bytes) => bytes.toString('latin1', 0, 4) === 'GIF8',
  (bytes) => bytes.toString('latin1', 0, 2) === 'BM',
  (bytes) => bytes[0] === 0 && bytes[1] === 0 && bytes[2] === 1 && bytes[3] === 0 && (bytes[4] | bytes[5]) !== 0,
];
const startsLikeIcon = (bytes) => bytes.length >= 6 && ICON_STARTS.some((starts) => starts(bytes));

module.exports = { imageType, startsLikeIcon };
