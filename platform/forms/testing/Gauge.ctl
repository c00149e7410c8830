# The test control's designer: a surface in pixels, a timer and a hidden picture box.
begin UserControl Gauge
  Width = 1050
  Height = 915
  ScaleMode = 3
  BorderStyle = 1
  BackColor = 0x00FFFFFF
  begin Timer Timer1
    Enabled = False
    Interval = 30
  end
  begin PictureBox Picture1
    Visible = False
    BorderStyle = 0
    AutoRedraw = True
    BackColor = 0x80000005
    Left = 200
    Top = 0
    Width = 16
    Height = 16
  end
end
