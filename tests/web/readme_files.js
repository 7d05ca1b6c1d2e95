// The four files the README shows for the arrow of its screenshot, as the README shows them, and
// that arrow as tools/arrow_shape.h draws it, for the page's tests of opening files.
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const sourceRoot = join(dirname(fileURLToPath(import.meta.url)), "..", "..");

export const readmeArrowFiles = [
  { fileName: "ARROW.PAS", fence: "pascal" },
  { fileName: "ARROW.C", fence: "c" },
  { fileName: "ARROW.FOR", fence: "fortran" },
  { fileName: "ARROW.BAS", fence: "basic" },
];

// The text of the code block that follows the file's name in the README.
export function readmeShownFile({ fileName, fence }) {
  const readme = readFileSync(join(sourceRoot, "README.md"), "utf8");
  const opening = `${fileName}\n\n\`\`\`${fence}\n`;
  const start = readme.indexOf(opening);
  if (start < 0) {
    throw new Error(`README.md shows no ${fileName}`);
  }
  const text = start + opening.length;
  return readme.slice(text, readme.indexOf("```\n", text));
}

// The text as Save writes it: every line ended by CR LF.
export function withCrLf(text) {
  return text.replace(/\n/g, "\r\n");
}

// The arrow's 16 rows from the top, each 16 characters: K black, W white, '.' transparent.
export function arrowShape() {
  const header = readFileSync(join(sourceRoot, "tools", "arrow_shape.h"), "utf8");
  const rows = [...header.matchAll(/"([KW.]{16})"/g)].map((match) => match[1]);
  if (rows.length !== 16) {
    throw new Error(`tools/arrow_shape.h gives ${rows.length} rows, not 16`);
  }
  return rows;
}
