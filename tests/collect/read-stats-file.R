# Reads an SPSS or Stata file with haven and writes, one to a line and tab-separated, each
# variable (class, label), its value labels and its cells as text (NA for missing), so that the
# test compares them with the CSV. Usage: Rscript read-stats-file.R FILE.sav|FILE.dta OUT
suppressMessages(library(haven))
args <- commandArgs(TRUE)
d <- if (grepl("[.]sav$", args[1])) read_sav(args[1]) else read_dta(args[1])
out <- file(args[2], open = "w", encoding = "UTF-8")
esc <- function(x) gsub("\t", "\\t", gsub("\n", "\\n", gsub("\\", "\\\\", x, fixed = TRUE), fixed = TRUE), fixed = TRUE)
for (name in names(d)) {
  v <- d[[name]]
  label <- attr(v, "label", exact = TRUE)
  writeLines(paste("var", name, paste(class(v), collapse = " "), esc(if (is.null(label)) "" else label), sep = "\t"), out)
  labels <- attr(v, "labels", exact = TRUE)
  for (i in seq_along(labels))
    writeLines(paste("value", name, labels[[i]], esc(names(labels)[i]), sep = "\t"), out)
  text <- if (inherits(v, "Date")) format(v, "%Y-%m-%d")
          else if (inherits(v, "POSIXct")) format(v, "%H:%M:%S", tz = "UTC")
          else if (inherits(v, "difftime")) format(hms::as_hms(round(as.numeric(v))))
          else if (is.numeric(v)) as.character(as.numeric(v))
          else as.character(v)
  text[is.na(v)] <- "NA"
  writeLines(paste("cell", name, seq_along(text), esc(text), sep = "\t"), out)
}
close(out)
